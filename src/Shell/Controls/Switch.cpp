/*
 * Draws an on/off switch whose knob slides between its ends. QAbstractButton keeps the checked
 * state, and toggled() starts an animation of m_position, which is 0 for off and 1 for on.
 * paintEvent() derives both the track colour and the knob's place from that number.
 */
#include "Shell/Controls/Switch.h"

#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QSize trackSize(46, 28);
constexpr double knobInset = 2;
constexpr double pressedStretch = 4;
constexpr int slideMs = 180;
constexpr QColor offColor(0x80, 0x80, 0x88, 0x44);

} // namespace

Switch::Switch(bool isOn, QWidget *parent)
    : QAbstractButton(parent)
    , m_position(isOn ? 1 : 0)
{
    setFixedSize(trackSize);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    // Set before the connection below, so the initial state does not start a slide.
    setChecked(isOn);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Starting from the current m_position lets a toggle in mid-slide turn back without a
        // jump. A switch that is not visible gets a duration of 0.
        m_slide.run(isVisible() ? slideMs : 0, [this, from = m_position, on](double progress) {
            m_position = interpolate(from, on ? 1.0 : 0.0, progress);
            update();
        });
    });
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    Look::fillRounded(painter, rect(), height() / 2.0,
                      interpolate(offColor, palette().color(QPalette::Link), m_position));

    const double diameter = height() - 2 * knobInset;
    // When on, a knob 24 long starts at 20; pressed, it is 28 long and starts at 16, so its right
    // edge stays at 44.
    const double length = diameter + (isDown() ? pressedStretch : 0);
    const QRectF knob(interpolate(knobInset, width() - knobInset - length, m_position), knobInset,
                      length, diameter);
    Look::fillRounded(painter, knob.translated(0, 1), diameter / 2,
                      Look::withAlpha(Qt::black, 0.08));
    Look::fillRounded(painter, knob, diameter / 2, Qt::white);
}

} // namespace ql
