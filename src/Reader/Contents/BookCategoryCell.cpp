/*
 * Builds and draws one row of the table of contents. forChapter turns a book and a row number into
 * a plain cell with a title, a current flag and a mark, and paint draws the cell without changing
 * it, so a list can make a new cell at every repaint. The panel of selections fills in a cell by
 * hand and shares only paint.
 */
#include "Reader/Contents/BookCategoryCell.h"

#include "Foundation/Books/Book.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QColor freeColor(0x4D, 0xAB, 0xD9);

QString titleOf(const Book &book, const Chapter &chapter, qsizetype row)
{
    // Only an Epub row carries its number: row 4 titled "Dawn" gives "5 Dawn", and with an empty
    // title just "5".
    if (book.localBookType != LocalBookType::Epub)
        return chapter.vn;
    const QString number = nameOfUntitledChapter(row);
    return chapter.vn.isEmpty() ? number : number + ' ' + chapter.vn;
}

bool isPaidFor(const Book &book, const Chapter &chapter)
{
    if (book.cprs() == CopyrightState::Ordinary)
        return !chapter.vok.isEmpty() && chapter.canReadChapter(book);
    if (book.cprs() != CopyrightState::Partner)
        return false;
    // For this source a chapter that still needs its download counts too; for other partner books
    // only a downloaded one does.
    if (book.bookSource == BookSourceType::HeRead)
        return chapter.needToDownload || chapter.isDownloaded();
    return chapter.isDownloaded();
}

} // namespace

QString nameOfUntitledChapter(qsizetype chapterIndex)
{
    return QString::number(chapterIndex + 1);
}

BookCategoryCell BookCategoryCell::forChapter(const Book &book, qsizetype row)
{
    // A row without a chapter gives an empty cell, which paints as bare background.
    const ChapterPtr chapter = book.chapters.value(row);
    if (!chapter)
        return {};

    // oid counts from 1 and readingChapterIndex from 0, so an oid of 12 matches index 11. Without
    // an oid the row itself is compared.
    BookCategoryCell cell{.title = titleOf(book, *chapter, row),
                          .isCurrent =
                              chapter->oid.value_or(row + 1) - 1 == book.readingChapterIndex};
    if (!book.isSupportMoreCategory())
        return cell;
    // Tested first, so that a free chapter is never marked as paid for.
    if (chapter->isc == 0) {
        cell.mark = "[免费]";
        cell.markColor = freeColor;
    } else if (isPaidFor(book, *chapter)) {
        cell.mark = "[已付费]";
    }
    return cell;
}

void BookCategoryCell::paint(QPainter &painter, const QRect &rect) const
{
    painter.fillRect(rect, isCurrent ? Look::surface : background);

    QRect content = rect.adjusted(Look::margin, 0, -Look::margin, 0);
    if (!mark.isEmpty()) {
        const QFont markFont = Look::font(12);
        Look::drawElidedText(painter, content, localized(mark), markFont, markColor,
                             Qt::AlignRight);
        // The title's space now ends 8 pixels short of the mark, so a long title is elided before
        // the two meet.
        content.setRight(content.right() - QFontMetrics(markFont).horizontalAdvance(mark) - 8);
    }
    Look::drawElidedText(painter, content, localized(title), Look::font(13),
                         isCurrent ? QLAppThemeManager::shareManager().colorForText() : textColor);
}

} // namespace ql
