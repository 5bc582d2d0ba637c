#pragma once

#include "Foundation/Books/Book.h"

#include <QHash>
#include <QWidget>

namespace ql {

class Button;
class DownloadChoiceView;
class Label;

/// Hears which further chapters the reader chose on the sheet.
class DownloadChoiceViewDelegate
{
public:
    /// `count` is a number of chapters after those already permitted, or
    /// DownloadChoiceView::wholeBook. Sent only for a choice that can be made.
    virtual void downloadChoiceViewDidSelectChoice(DownloadChoiceView *view, qsizetype count) = 0;

protected:
    ~DownloadChoiceViewDelegate() = default;
};

/// The sheet that offers further chapters of a book without copyright: 100, 200 or 500 more,
/// none beyond the end of the book, or the whole of it. Its owner slides it in through ViewUtils
/// and hides it after a choice.
class DownloadChoiceView : public QWidget
{
public:
    static constexpr qsizetype wholeBook = -1;
    /// The runs offered, each only while it gives more than the one before.
    static constexpr qsizetype runs[] = {100, 200, 500};

    static DownloadChoiceView *downloadChoiceView();

    /// Fills the choices from `book`. Call it again after the book has changed.
    void loadContent();

    BookPtr book;
    /// Not owned; it must outlive the sheet or be cleared first.
    DownloadChoiceViewDelegate *delegate = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DownloadChoiceView();

    void choose(qsizetype count);

    Label *m_title;
    Label *m_detail;
    QList<Button *> m_runButtons;
    Button *m_wholeButton;
    /// The count that each button stands for.
    QHash<Button *, qsizetype> m_counts;
};

/// Acts on a choice of the sheet: permits that many more chapters, puts the book on the shelf
/// if it is not there yet, and queues the permitted chapters.
void downloadFurtherChapters(const BookPtr &book, qsizetype count);

/// The chapters that a book without copyright may download now, and those that it has in all.
struct ChapterAllowance
{
    qsizetype permitted = 0;
    qsizetype total = 0;

    qsizetype remaining() const { return std::max<qsizetype>(total - permitted, 0); }
};
ChapterAllowance chapterAllowanceOf(const Book &book);

} // namespace ql
