/*
 * Draws the rows of the search screen: a past search, a hit and the notice that nothing was found.
 * MarkedText does the wrapped text of the last two and is laid out as it is built, so it can be
 * measured or painted at once. A hit's height and its painting both go through snippetOf, which
 * keeps the two in step as long as the width is the same.
 */
#include "Reader/Search/BookSearchCells.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Reader/Search/BookSearchOperator.h"

#include <QPainter>
#include <QTextLayout>

namespace ql {

namespace {

constexpr QColor textColor(0x66, 0x66, 0x66);
constexpr QColor titleColor(0x99, 0x99, 0x99);
constexpr QColor markColor(0xF1, 0x22, 0x3F);
constexpr int textSize = 13;
constexpr int lineHeight = 21;
constexpr int padding = 10;
constexpr int titleHeight = 16;
// 10 + 16 + 6 = 32, so the snippet starts 32 below the row's top.
constexpr int snippetTop = padding + titleHeight + 6;

/// Wrapped text of which one range is in another colour.
class MarkedText
{
public:
    MarkedText(const QString &text, TextRange marked, int width, Qt::Alignment alignment)
        : m_layout(text, Look::font(textSize))
    {
        QTextCharFormat format;
        format.setForeground(markColor);
        // The range counts UTF-16 units of the text, so a change made to the text beforehand must
        // not shift them.
        m_layout.setFormats({{int(marked.location), int(marked.length), format}});
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);

        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            // Lines stand at a fixed pitch, the third at 42, whatever the font's own height, and
            // height() relies on that.
            line.setPosition({0, double(line.lineNumber() * lineHeight)});
        }
        m_layout.endLayout();
    }

    int height() const { return m_layout.lineCount() * lineHeight; }

    void paint(QPainter &painter, QPoint corner) const
    {
        painter.setPen(textColor);
        m_layout.draw(&painter, corner);
    }

private:
    QTextLayout m_layout;
};

MarkedText snippetOf(const BookSearchCellItem &hit, int rowWidth)
{
    // A line end becomes one space, so the range still fits. QTextLayout can't be copied or moved,
    // so the braces build the result in the caller's place.
    return {QString(hit.content).replace('\n', ' '), hit.fitRange, rowWidth - 2 * Look::margin,
            Qt::AlignLeft};
}

} // namespace

void BookSearchHistoryCell::paint(QPainter &painter, const QRect &rect, const QString &text)
{
    Look::drawElidedText(painter, rect.adjusted(Look::margin, 0, -Look::margin, 0), localized(text),
                         Look::font(textSize), textColor);
    Look::drawHairline(painter, rect.adjusted(Look::margin, 0, 0, 0));
}

int BookSearchCell::height(const BookSearchCellItem &hit, int width)
{
    // A snippet of two lines gives 32 + 42 + 10 = 84.
    return snippetTop + snippetOf(hit, width).height() + padding;
}

void BookSearchCell::paint(QPainter &painter, const QRect &rect, const BookSearchCellItem &hit)
{
    const QRect title(Look::margin, rect.top() + padding, rect.width() - 2 * Look::margin,
                      titleHeight);
    Look::drawElidedText(painter, title, localized(hit.chapterTitle), Look::font(11), titleColor);
    snippetOf(hit, rect.width()).paint(painter, {Look::margin, rect.top() + snippetTop});
}

void BookSearchNoResultCell::paint(QPainter &painter, const QRect &rect,
                                   const QString &searchContent)
{
    const QRect picture(rect.left(), rect.top() + 48, rect.width(), 96);
    Images::draw(painter, picture, "empty_state");

    QString message = "Sorry~没有找到“%@”相关的内容\n更换下关键词试试吧";
    // The range is taken while the placeholder still stands, at 11, so a text of three characters
    // is marked from 11 to 13. Swapping the line end for a separator, at which QTextLayout breaks,
    // is one for one and moves nothing.
    const TextRange marked{message.indexOf("%@"), searchContent.size()};
    message.replace('\n', QChar::LineSeparator).replace(marked.location, 2, searchContent);
    MarkedText(localized(message), marked, rect.width() - 2 * Look::margin, Qt::AlignHCenter)
        .paint(painter, {Look::margin, picture.bottom() + Look::margin});
}

} // namespace ql
