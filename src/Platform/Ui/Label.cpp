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
    setFont(Look::font(font().pixelSize(), QFont::Bold));
}

QSize Label::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    return wordWrap() ? hint : QSize(0, hint.height());
}

void Label::paintEvent(QPaintEvent *event)
{
    if (wordWrap() || text().contains('\n')) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    Look::drawElidedText(painter, contentsRect(), text(), font(), color(),
                         alignment() & Qt::AlignHorizontal_Mask);
}

} // namespace ql
