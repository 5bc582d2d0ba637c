#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class BookCategoryDelegate;
class Button;
class Label;
class ListView;
struct Notification;

/// The table of contents, with a panel that leads to every hundredth chapter. An online book's
/// list is loaded further as the user reaches its end.
class BookCategoryVC : public QLBaseViewController
{
public:
    BookCategoryVC(BookPtr book, BookCategoryDelegate &delegate);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    enum class LoadOutcome { Loaded, Failed, Busy };

    void setupCategoryTable();
    void setupSelections();
    void paintFooter(QPainter &painter, const QRect &rect) const;
    void placeLoadingIndicator();
    void reloadLists();
    void computeMaxShowChapterCount();
    int lastChapterOfSelection(int selection) const;
    void setCurPageIndex(int selection);

    void handleSelectionsTapAction();
    void selectSelection(int selection);
    void jumpCategoryViewToPage(int selection);
    void jumpAndClose(qsizetype chapterIndex);
    void handleChapterSubscribeResult(const Notification &notification);

    bool canLoadMore() const;
    bool isAllChaptersLoadedBeforeGivenChapterIndex(qsizetype chapterIndex) const;
    void loadNextPage();

    /// Loads until the book has more chapters than `count`, or one more page for 0.
    void loadChaptersToCountCompletionBlock(qsizetype count,
                                            std::function<void(LoadOutcome)> completion);
    static void reportLoad(LoadOutcome outcome);

    BookPtr m_book;
    BookCategoryDelegate &m_delegate;

    int m_maxShowChapterCount = 0;
    /// The rows of chapters; the book may hold more that only its links lead to.
    qsizetype m_listedChapterCount = 0;
    int m_curPageIndex = 0;
    /// How far the list of chapters has come.
    enum class Listing { Partial, Loading, Complete };
    Listing m_listing = Listing::Partial;

    QWidget *m_selectionsBar = nullptr;
    Label *m_totalChaptersCountLabel = nullptr;
    Button *m_selectionsButton = nullptr;
    ListView *m_categoryTableView = nullptr;
    ListView *m_selectionsTableView = nullptr;
    QWidget *m_footerLoadingTipView = nullptr;

    bool m_isPanelOpen = false;
    double m_panelReveal = 0;
    Animator m_panelSlide;
};

} // namespace ql
