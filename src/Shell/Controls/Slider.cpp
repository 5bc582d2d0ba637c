/*
 * Draws a horizontal slider and turns left-button presses and drags into slider positions.
 * Painting and mouse handling share endInset and travel(), so the knob lands under the pointer.
 * QAbstractSlider keeps the value and emits the signals.
 */
#include "Shell/Controls/Slider.h"

#include "Platform/Ui/Look.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ql {

namespace {

constexpr int endInset = 12;
constexpr double knobRadius = 9;
constexpr double trackThickness = 3;

} // namespace

Slider::Slider(QWidget *parent)
    : QAbstractSlider(parent)
{
    setOrientation(Qt::Horizontal);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void Slider::setTint(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Link, color);
    setPalette(colors);
}

QSize Slider::sizeHint() const
{
    return {160, 32};
}

void Slider::paintEvent(QPaintEvent *)
{
    // With a range of 0 to 100 and a width of 160, travel() is 136, and position 50 puts the knob
    // at 12 + 68 = 80.
    const QPointF knob(
        endInset
            + QStyle::sliderPositionFromValue(minimum(), maximum(), sliderPosition(), travel()),
        height() / 2.0);
    const QColor tint = isEnabled() ? palette().color(QPalette::Link) : Look::disabled;

    QPainter painter(this);
    QRectF track(endInset, knob.y() - trackThickness / 2, travel(), trackThickness);
    Look::fillRounded(painter, track, trackThickness / 2, Look::separator);
    track.setRight(knob.x());
    Look::fillRounded(painter, track, trackThickness / 2, tint);

    // The pen, 2 wide, straddles the outline, so the ellipse is drawn 1 smaller: 8 plus half the
    // pen gives 9. Pressed it comes to 10.5, still within endInset.
    const double radius = isSliderDown() ? knobRadius + 1.5 : knobRadius;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tint, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob, radius - 1, radius - 1);
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The slider must be down first, because mouseMoveEvent() disregards moves otherwise.
    setSliderDown(true);
    mouseMoveEvent(event);
    update();
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    // A pointer beyond either end of the track gives the minimum or the maximum.
    if (isSliderDown())
        setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(),
                                                          event->pos().x() - endInset, travel()));
}

void Slider::mouseReleaseEvent(QMouseEvent *)
{
    setSliderDown(false);
    update();
}

void Slider::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent, so a page can scroll while the value stays.
    event->ignore();
}

int Slider::travel() const
{
    return width() - 2 * endInset;
}

} // namespace ql
