#include "PageEngine/Containers/PXCurlPageViewController.h"

#include "PageEngine/Containers/Curl/CurlRenderer.h"
#include "Platform/Ui/Gestures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ql {

namespace {

/// A drag may start anywhere. Over this distance the sheet catches up with the pointer.
constexpr qreal catchUpDistance = 110;

qreal smoothStep(qreal share)
{
    share = std::clamp(share, 0.0, 1.0);
    return share * share * (3 - 2 * share);
}

} // namespace

PXCurlPageViewController::PXCurlPageViewController(QWidget *parent)
    : AnimatedPageContainer(
        {.turnMs = 520, .completeMs = 360, .fallBackMs = 220, .isInterruptible = true}, parent)
{}

TurnPose PXCurlPageViewController::poseForDrag(TurnDirection direction, const Pan &pan) const
{
    const QPointF start = pan.start();
    if (direction == TurnDirection::Backward) {
        // The free edge is out of sight at first, so it is the fold that follows the pointer.
        const qreal fold =
            pan.position.x() - start.x() * (1 - smoothStep(pan.translation.x() / catchUpDistance));
        return {std::clamp(1 - fold / width(), 0.0, 1.0), start.y(), pan.translation.y() / 2};
    }

    // Taken near the top or the bottom, the sheet comes away by that corner.
    const qreal third = height() / 3.0;
    const qreal gripY = start.y() < third ? 0 : start.y() > 2 * third ? height() : start.y();
    const QPointF grip(width(), gripY);
    const qreal caughtUp = smoothStep(-pan.translation.x() / catchUpDistance);
    const QPointF pull = pan.translation + (start - grip) * caughtUp;
    return {std::clamp(-pull.x() / travel(), 0.0, 1.0), gripY, pull.y()};
}

TurnPose PXCurlPageViewController::poseOnRequest(qreal progress) const
{
    // The lower corner leads, as under a thumb, and the sheet straightens on its way.
    const qreal lift = 0.42 * width() * std::sin(std::numbers::pi * progress) * (1 - progress);
    return {progress, qreal(height()), -lift};
}

void PXCurlPageViewController::paintTurn(QPainter &painter, const QImage &earlier,
                                         const QImage &later, const TurnPose &pose)
{
    const qreal ratio = earlier.devicePixelRatio();
    const QPointF grip(width(), pose.gripY);
    const QPointF pull(-travel() * pose.progress, pose.pullY);
    const std::optional<Fold> fold = Fold::of(earlier.size(), grip * ratio, pull * ratio);
    if (!fold) {
        painter.drawImage(0, 0, earlier);
        return;
    }
    const ReaderPageBackViewController back(earlier,
                                            m_isDoubleSided ? SheetBack::Dark : SheetBack::Paper);
    renderCurl(m_frame, {earlier, back, later}, *fold);
    painter.drawImage(0, 0, m_frame);
}

} // namespace ql
