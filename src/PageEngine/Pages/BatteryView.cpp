/*
 * Paints a battery as an outlined body with a bar of charge inside and a half disc for the
 * terminal at its left. The setters store a value and ask for a repaint.
 */
#include "PageEngine/Pages/BatteryView.h"

#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

BatteryView::BatteryView(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(26, 11);
}

// The level is a fraction from 0 to 1 and is not clamped here.
void BatteryView::setBatteryLevel(std::optional<double> level)
{
    m_batteryLevel = level.value_or(0);
    setHidden(!level);
    update();
}

void BatteryView::setBatteryColor(const QColor &color)
{
    m_batteryColor = color;
    update();
}

void BatteryView::paintEvent(QPaintEvent *)
{
    constexpr qreal bodyLeft = 6;
    constexpr qreal terminalRadius = 3;
    constexpr qreal inset = 2;
    constexpr int quarterTurn = 90 * 16;

    QPainter painter(this);
    const QRectF body(bodyLeft, 0, width() - bodyLeft, height());
    Look::strokeRounded(painter, body, 2, m_batteryColor);

    QRectF charge = body.adjusted(inset, inset, -inset, -inset);
    // The bar stays at the right end and shrinks from the left. The body is 20 wide and 16 remain
    // inside the insets, so a level of 0.25 fills the rightmost 4.
    charge.setLeft(charge.right() - charge.width() * m_batteryLevel);
    painter.fillRect(charge, m_batteryColor);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_batteryColor);
    QRectF terminal(0, 0, 2 * terminalRadius, 2 * terminalRadius);
    terminal.moveCenter({bodyLeft, body.center().y()});
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at the top and sweeping a half turn fills the left half.
    painter.drawPie(terminal, quarterTurn, 2 * quarterTurn);
}

} // namespace ql
