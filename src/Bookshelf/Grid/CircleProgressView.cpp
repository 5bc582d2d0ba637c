/*
 * The widget keeps one clamped fraction and repaints from it, turning it into half the angle of a
 * circular segment that grows from the disk's lowest point. The free function at the end maps a
 * raw rate into the range shown; the widget doesn't call it itself.
 */
#include "Bookshelf/Grid/CircleProgressView.h"

#include "Platform/Ui/Images.h"

#include <QPainter>
#include <QPainterPath>
#include <numbers>

namespace ql {

namespace {

constexpr QColor veil(0, 0, 0, 128);
constexpr QColor disk(0xCA, 0xCD, 0xCD);
constexpr QColor level(0xF9, 0x68, 0x00);
constexpr QSize arrowSize(10, 13);
/// The thin segment that an empty download shows at the bottom of the disk.
constexpr double emptyHalfAngle = 0.1;

} // namespace

CircleProgressView::CircleProgressView(QWidget *parent, double circleSize)
    : QWidget(parent)
    , m_circleSize(circleSize)
{
    // Presses on the overlay go to the widget beneath, so a covered item still reacts to taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleProgressView::updateProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void CircleProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), veil);

    const double radius = m_circleSize / 2;
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre - QPointF(radius, radius), QSizeF(m_circleSize, m_circleSize));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disk);
    painter.drawEllipse(circle);

    // An arc around the bottom closed along its chord: the segment below a level line.
    const double half = std::max(emptyHalfAngle, m_progress * std::numbers::pi);
    // Qt measures angles counterclockwise from three o'clock, so -90 is the bottom. Progress 0.25
    // starts at -135 and sweeps 90 degrees; 0.5 starts at -180 and sweeps 180, which fills the
    // lower half; 1 sweeps the whole circle.
    const double startDegrees = (-90 - half * 180 / std::numbers::pi);
    QPainterPath segment;
    segment.arcMoveTo(circle, startDegrees);
    segment.arcTo(circle, startDegrees, 2 * half * 180 / std::numbers::pi);
    segment.closeSubpath();
    painter.setBrush(level);
    painter.drawPath(segment);

    Images::draw(painter,
                 QRectF(centre - QPointF(arrowSize.width(), arrowSize.height()) / 2, arrowSize),
                 "download_arrow", Qt::white);
}

double shownProgressOfRate(double rate)
{
    if (rate < 0)
        return 0;
    // A rate of exactly 1 passes this test and is returned as 1, while 1.2 gives 0.999.
    if (rate > 1)
        return 0.999;
    return rate;
}

} // namespace ql
