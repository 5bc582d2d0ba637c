/*
 * Paints a turn as the earlier page sliding over a later page that stays still, with a shadow
 * along its right edge. The picture depends on the pose alone, so both directions share it.
 */
#include "PageEngine/Containers/PXOverLapPageViewController.h"

#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr qreal shadowWidth = 16;
// Holds until the edge is 32 pixels from the left; at 16 it has halved to 0.25.
constexpr qreal shadowOpacity = 0.5;
constexpr qreal shortestTurn = 20;

} // namespace

PXOverLapPageViewController::PXOverLapPageViewController(QWidget *parent)
    : AnimatedPageContainer(
        {.turnMs = 300, .completeMs = 250, .fallBackMs = 50, .isInterruptible = false}, parent)
{}

void PXOverLapPageViewController::paintTurn(QPainter &painter, const QImage &earlier,
                                            const QImage &later, const TurnPose &pose)
{
    // At width 400 and progress 0.25 the edge is 300, and the earlier page starts at -100.
    const int edge = qRound(width() * (1 - pose.progress));
    painter.drawImage(0, 0, later);
    painter.drawImage(edge - width(), 0, earlier);

    // It fades as the page leaves, or it would vanish with a jump.
    const qreal opacity = shadowOpacity * std::min(1.0, edge / (2 * shadowWidth));
    QLinearGradient shadow(edge, 0, edge + shadowWidth, 0);
    shadow.setStops({{0, Look::withAlpha(Qt::black, opacity * 0.7)},
                     {0.35, Look::withAlpha(Qt::black, opacity * 0.25)},
                     {1, Qt::transparent}});
    painter.fillRect(QRectF(edge, 0, shadowWidth, height()), shadow);
}

bool PXOverLapPageViewController::completesTurn(qreal distance, qreal) const
{
    // Speed is ignored: 20 falls back, 21 completes.
    return distance > shortestTurn;
}

} // namespace ql
