#pragma once

#include "Annotations/BookLabelListDelegate.h"
#include "Foundation/Books/Book.h"
#include "Platform/Core/Queues.h"
#include "Shell/QLBaseViewController.h"

#include <QDateTime>
#include <QFontMetrics>

namespace ql {

class Button;
class EmptyStateView;
class ListView;

/// One remembered place of a book as a list shows it. Its texts are the book's own, not localized.
struct PlaceRow
{
    QString chapterName;
    QString text;
    QString note;
    QDateTime date;
    qsizetype chapterIndex = 0;
    qsizetype subIndex = 0;
};

/// A list of a book's bookmarks or of its highlights with notes, newest first. A tap goes to the
/// place and closes the contents; the bin at a row's end removes it from the book.
class PlaceListVC : public QLBaseViewController
{
public:
    /// The delegate outlives the list.
    static PlaceListVC *bookMarkListVC(BookPtr book, BookLabelListDelegate &delegate);
    static PlaceListVC *bookLabelListVC(BookPtr book, BookLabelListDelegate &delegate);

    /// The rows that the list shows.
    int rowCount() const;
    /// In the list's viewport.
    QRect deleteButtonRect(int row) const;
    ListView *listView() const { return m_list; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;

private:
    enum class Kind { BookMarks, Labels };

    PlaceListVC(Kind kind, BookPtr book, BookLabelListDelegate &delegate);

    void reloadRows();
    void showRows(QList<PlaceRow> rows);
    void showReadRows(QList<PlaceRow> rows);
    void showEmptyStateIfNoRows();
    void paintRow(QPainter &painter, const QRect &rect, int row) const;
    int heightOfRow(int row, int width) const;
    void tapRow(int row, QPoint position);
    void removeRow(int row);
    void jumpAndClose(int row);

    Kind m_kind;
    BookPtr m_book;
    BookLabelListDelegate &m_delegate;
    QList<PlaceRow> m_rows;
    /// The reading of the notes' texts under way, if any.
    CancelToken m_labelRead;
    /// Asked for every row of a long list, so they are made once.
    QFontMetrics m_titleMetrics;
    QFontMetrics m_textMetrics;
    QFontMetrics m_noteMetrics;
    ListView *m_list = nullptr;
    /// Made when the list is first empty.
    EmptyStateView *m_empty = nullptr;
    Button *m_addButton = nullptr;
    bool m_hasRemovedLabels = false;
};

} // namespace ql
