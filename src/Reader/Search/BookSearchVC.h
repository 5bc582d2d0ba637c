#pragma once

#include "Reader/Search/BookSearchOperator.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class ListView;
class TextField;

/// One search and how far it has come. It outlasts its screen, so that another can go on with it.
struct BookSearchSession
{
    QString searchContent;
    BookSearchOperator searchOperator;
    QList<BookSearchCellItem> searchResultArr;
    int selectedRow = -1;
};

struct BookSearchSelection
{
    qsizetype chapterIndex = 0;
    qsizetype characterIndex = 0;
    std::shared_ptr<BookSearchSession> session;
};

/// Searches the whole book, and shows earlier search texts while one is typed. The hits come a page
/// at a time from a worker, as the list is scrolled to its end.
class BookSearchVC : public QLBaseViewController
{
public:
    /// Called once the screen has started to leave.
    using Delegate = std::function<void(const BookSearchSelection &)>;

    BookSearchVC(BookPtr sourceBook, Delegate delegate,
                 std::shared_ptr<BookSearchSession> session = {});
    ~BookSearchVC() override;

    bool shouldAutorotate() const override { return true; }

    /// Whether a page of hits is being searched for.
    bool isSearching() const { return m_runningPage.has_value(); }
    /// Whether the whole book has been searched for the text last entered.
    bool hasSearchedWholeBook() const { return m_session && m_session->searchOperator.isAtEnd(); }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    QLayout *setupTextField();
    void setupHistoryTable();
    void setupResultTable();
    int resultRowHeight(int row, int width);
    void paintHistoryRow(QPainter &painter, const QRect &rect, int row) const;

    void showHistoryTable();
    void selectHistoryRow(int row);
    void updateHistoryDataWithHistory(const QString &text);

    void searchSearchContent(const QString &text);
    void showResultTable();
    void updateResultSeparators();
    void showHitsFrom(int firstNewHit, std::function<void()> shown);
    void loadNextPage();
    void updateResultDataWithSearchContentCompletionBlock(std::function<void()> completion);
    void cancelPage();
    void selectResultRow(int row);

    BookPtr m_sourceBook;
    Delegate m_delegate;
    QStringList m_searchHistoryArr;
    std::shared_ptr<BookSearchSession> m_session;
    /// Set while a page is being searched for.
    std::optional<CancelToken> m_runningPage;
    /// The heights of the session's first hits at the width last measured.
    QList<int> m_rowHeights;
    int m_measuredWidth = 0;

    TextField *m_searchTF = nullptr;
    ListView *m_historyTable = nullptr;
    ListView *m_resultTable = nullptr;
};

} // namespace ql
