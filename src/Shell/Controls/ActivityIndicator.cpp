/*
 * Draws a faint full ring with a quarter arc over it, whose start angle comes from an endless
 * animation. Each new value asks for a repaint, and the animation runs only between show and hide.
 */
#include "Shell/Controls/ActivityIndicator.h"

#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int turnMs = 900;

/// Qt measures arcs in sixteenths of a degree.
constexpr int fullCircle = 360 * 16;

} // namespace

ActivityIndicator::ActivityIndicator(int diameter, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(diameter, diameter);
    m_turn.setStartValue(0);
    // Qt counts positive angles anticlockwise, so the negative end turns the arc clockwise: after
    // 225 of 900 ms it stands at -1440, or -90 degrees.
    m_turn.setEndValue(-fullCircle);
    m_turn.setDuration(turnMs);
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    // A diameter of 48 gives a line of 4, and 24 or less gives 2. The pen reaches half its width
    // outside the path, so the inset keeps it from being cut off.
    const double thickness = std::max(2.0, width() / 12.0);
    const QRectF ring = QRectF(rect()).adjusted(thickness, thickness, -thickness, -thickness);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Look::withAlpha(m_color, 0.2), thickness));
    painter.drawEllipse(ring);
    painter.setPen(QPen(m_color, thickness, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, m_turn.currentValue().toInt(), fullCircle / 4);
}

void ActivityIndicator::showEvent(QShowEvent *)
{
    m_turn.start();
}

void ActivityIndicator::hideEvent(QHideEvent *)
{
    m_turn.stop();
}

} // namespace ql
