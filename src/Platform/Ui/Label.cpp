/*
 * Draws plain text in one of three ways: as a limited number of wrapped lines, through QLabel when
 * there is word wrap or a line break, or as a single elided line. A maximum above zero switches
 * both measuring and painting to shownLines(). The colour is kept nowhere but in the palette.
 */
#include "Platform/Ui/Label.h"

#include <QPainter>

namespace ql {

Label::Label(const QString &text, int fontSize, const QColor &color, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(Look::font(fontSize));
    setColor(color);
}

void Label::setColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    setForegroundRole(QPalette::WindowText);
}

QColor Label::color() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setBold()
{
    // Relies on a font sized in pixels, as Look::font() makes them; pixelSize() is -1 for one
    // sized in points.
    setFont(Look::font(font().pixelSize(), QFont::Bold));
}

void Label::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    // shownLines() does the wrapping, so QLabel's own is turned off; a maximum of 0 does not turn
    // it on again.
    setWordWrap(false);
    updateGeometry();
    update();
}

QStringList Label::shownLines(int width) const
{
    return Look::elidedLines(text(), font(), width, m_maximumLines);
}

QSize Label::minimumSizeHint() const
{
    if (m_maximumLines > 0)
        return {0, QFontMetrics(font()).height()};
    const QSize hint = QLabel::minimumSizeHint();
    // A minimum width of 0 lets a layout squeeze the label, and the text is elided instead.
    return wordWrap() ? hint : QSize(0, hint.height());
}

QSize Label::sizeHint() const
{
    if (m_maximumLines <= 0)
        return QLabel::sizeHint();
    const QSize hint = QLabel::sizeHint();
    return {hint.width(), heightForWidth(width())};
}

bool Label::hasHeightForWidth() const
{
    // With QLabel's word wrap off, a layout would otherwise not ask for the height at a given
    // width.
    return m_maximumLines > 0 || QLabel::hasHeightForWidth();
}

int Label::heightForWidth(int width) const
{
    if (m_maximumLines <= 0)
        return QLabel::heightForWidth(width);
    const qsizetype lines = std::max<qsizetype>(1, shownLines(width).size());
    const QMargins margins = contentsMargins();
    // Three lines with a spacing of 20 and margins of 2 above and below give 64.
    return int(lines) * QFontMetrics(font()).lineSpacing() + margins.top() + margins.bottom();
}

void Label::paintEvent(QPaintEvent *event)
{
    if (m_maximumLines > 0) {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(color());
        const QRect area = contentsRect();
        const int lineHeight = QFontMetrics(font()).lineSpacing();
        const QStringList lines = shownLines(area.width());
        // Centres the block: two lines of 20 start at 30 in a height of 100, and at -5 in a height
        // of 30, sticking out equally at both ends.
        const int top = area.top() + (area.height() - int(lines.size()) * lineHeight) / 2;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRect row(area.left(), top + int(i) * lineHeight, area.width(), lineHeight);
            painter.drawText(row, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                             lines[i]);
        }
        return;
    }
    if (wordWrap() || text().contains('\n')) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    Look::drawElidedText(painter, contentsRect(), text(), font(), color(),
                         alignment() & Qt::AlignHorizontal_Mask);
}

} // namespace ql
