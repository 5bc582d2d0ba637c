/*
 * Sets the application's style, font and colours, and offers the painting and eliding helpers that
 * go with them. install() applies the defaults to the whole application; the other functions keep
 * no state and work on what they are given. The rounded shapes restore the painter afterwards,
 * whereas drawElidedText() leaves its font and pen set.
 */
#include "Platform/Ui/Look.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

namespace ql::Look {

QFont font(int size, QFont::Weight weight)
{
    QFont result("Noto Sans CJK SC");
    result.setPixelSize(size);
    result.setWeight(weight);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

void install()
{
    QApplication::setStyle("Fusion");
    QApplication::setFont(font(15));

    // The constructor derives the other roles from these two colours, so the text roles have to be
    // set after it.
    QPalette palette(surface, surface);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::PlaceholderText, hintText);
    QApplication::setPalette(palette);
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    // A fully transparent colour turns the filling off, and what lies behind the widget shows
    // through.
    widget->setAutoFillBackground(color.alpha() > 0);
}

void drawHairline(QPainter &painter, const QRectF &rect, Qt::Edge edge, const QColor &color)
{
    // One device pixel, so 0.5 units at a ratio of 2. With the bottom of the rectangle at 40 the
    // line then runs from 39.5 to 40, inside it.
    const double thickness = 1 / painter.device()->devicePixelRatio();
    QRectF line = rect;
    switch (edge) {
    case Qt::TopEdge:
        line.setHeight(thickness);
        break;
    case Qt::BottomEdge:
        line.setTop(rect.bottom() - thickness);
        break;
    case Qt::LeftEdge:
        line.setWidth(thickness);
        break;
    case Qt::RightEdge:
        line.setLeft(rect.right() - thickness);
        break;
    }
    painter.fillRect(line, color);
}

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Otherwise the painter's current pen would outline the shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void strokeRounded(QPainter &painter, const QRectF &rect, double radius, const QColor &color,
                   double width)
{
    // A pen paints half its width on either side of the path, so the path moves in by that half to
    // keep the stroke inside. A width of 2 and a radius of 8 give an inset of 1 and a path radius
    // of 7.
    const double inset = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset,
                            radius - inset);
    painter.restore();
}

QString elidedLine(const QString &line, const QFont &font, double width)
{
    // The extra unit spares a line that misses the width by a fraction; the result may be that
    // much wider than asked.
    return QFontMetricsF(font).elidedText(line, Qt::ElideRight, width + 1);
}

QStringList elidedLines(const QString &text, const QFont &font, double width, int maximumLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Has to come before the length is read: the width decides how much text the line takes
        // and where the next one starts.
        line.setLineWidth(width);
        // The last permitted line is given all the remaining text, not just its own share, so that
        // an ellipsis appears if it does not fit. With a maximum of 3 this happens once two lines
        // are stored; with 0 it never does, and every line is returned.
        if (lines.size() + 1 == maximumLines) {
            lines.append(
                QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

void drawElidedText(QPainter &painter, const QRectF &rect, const QString &line, const QFont &font,
                    const QColor &color, Qt::Alignment alignment)
{
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = elidedLine(line, font, rect.width());
    const int flags = (alignment | Qt::AlignVCenter).toInt();
    // Not clipped, since elidedLine() may return text slightly wider than the rectangle.
    painter.drawText(rect, flags | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

} // namespace ql::Look
