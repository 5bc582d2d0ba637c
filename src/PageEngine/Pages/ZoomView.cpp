/*
 * Keeps a scale and an origin, and derives the content's geometry from them. Pinches and double
 * taps go through zoomAround(), drags and wheel steps change the origin alone, and all of them end
 * in moveContent(), which bounds the origin, places the content and calls onChanged.
 */
#include "PageEngine/Pages/ZoomView.h"

#include "Platform/Ui/Gestures.h"

#include <QWheelEvent>

#include <algorithm>

namespace ql {

namespace {

constexpr qreal largestScale = 4;
constexpr qreal doubleTapScale = 2;
constexpr int zoomMs = 250;
constexpr qreal pointsPerWheelAngle = 0.8;

} // namespace

ZoomView::ZoomView(QWidget *parent)
    : QWidget(parent)
{
    auto *tap = new TapGesture(this);
    tap->onDoubleTap = [this](QPointF point) { zoomInOrOut(point); };

    new PinchGesture(this, [this](double factor, QPointF centre) {
        m_animator.cancel();
        zoomAround(centre, m_scale * factor);
    });

    auto *pan = new PanGesture(this);
    pan->shouldBegin = [this](const Pan &drag) {
        const QPointF way = drag.translation;
        // A mostly sideways drag begins only if the content can still move that way; any other
        // needs just an enlarged content.
        return std::abs(way.x()) > std::abs(way.y()) ? canMoveBy({way.x(), 0}) : m_scale > 1;
    };
    pan->onBegan = [this](const Pan &) { m_originAtPress = m_origin; };
    pan->onChanged = [this](const Pan &drag) { moveContent(m_originAtPress + drag.translation); };
}

void ZoomView::setContentView(QWidget *view)
{
    delete std::exchange(m_contentView, view);
    if (view) {
        view->setParent(this);
        view->show();
    }
    moveContent(m_origin);
}

void ZoomView::zoomInOrOut(QPointF point)
{
    m_animator.finish();
    const qreal target = m_scale == 1 ? doubleTapScale : 1;
    m_animator.run(zoomMs, [this, point, from = m_scale, target](double progress) {
        // The last step passes the target itself, as the next double tap compares the scale with
        // exactly 1.
        zoomAround(point, progress < 1 ? interpolate(from, target, progress) : target);
    });
}

void ZoomView::zoomAround(QPointF point, qreal scale)
{
    const qreal before = std::exchange(m_scale, std::clamp(scale, 1.0, largestScale));
    // Keeps the content under the point in place. From scale 1 to 2 around x = 100 with origin 0,
    // the origin becomes 100 - 100 * 2 = -100, and what was at 100 is drawn at -100 + 200 = 100.
    moveContent(point + (m_origin - point) * m_scale / before);
}

QPointF ZoomView::bounded(QPointF origin) const
{
    // A view 400 wide at scale 2 lets x run from -400 to 0; at scale 1 the origin is fixed at 0.
    const QSizeF overhang = QSizeF(size()) * (m_scale - 1);
    return {std::clamp(origin.x(), -overhang.width(), 0.0),
            std::clamp(origin.y(), -overhang.height(), 0.0)};
}

bool ZoomView::canMoveBy(QPointF delta) const
{
    return (bounded(m_origin + delta) - m_origin).manhattanLength() >= 0.5;
}

void ZoomView::moveContent(QPointF origin)
{
    m_origin = bounded(origin);
    if (m_contentView)
        m_contentView->setGeometry(QRectF(m_origin, QSizeF(size()) * m_scale).toRect());
    if (onChanged)
        onChanged();
}

void ZoomView::resizeEvent(QResizeEvent *)
{
    moveContent(m_origin);
}

void ZoomView::wheelEvent(QWheelEvent *event)
{
    // Devices that report no pixels give an angle instead: a usual notch of 120 moves 96 points.
    const QPointF delta = event->pixelDelta().isNull()
                              ? QPointF(event->angleDelta()) * pointsPerWheelAngle
                              : QPointF(event->pixelDelta());
    // Asked before the move, which would use up the remaining room. An event not accepted goes on
    // to the parent.
    event->setAccepted(canMoveBy(delta));
    moveContent(m_origin + delta);
}

} // namespace ql
