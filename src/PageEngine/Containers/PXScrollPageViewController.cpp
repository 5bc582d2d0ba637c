/*
 * Draws a turn as one strip of two page images with a gap between them, placed by the progress
 * that paintTurn is given.
 */
#include "PageEngine/Containers/PXScrollPageViewController.h"

#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QColor backdrop(0xEA, 0xEA, 0xEA);
constexpr int interPageSpacing = 40;

} // namespace

PXScrollPageViewController::PXScrollPageViewController(QWidget *parent)
    : AnimatedPageContainer(
        {.turnMs = 320, .completeMs = 260, .fallBackMs = 180, .isInterruptible = true}, parent)
{
    Look::setBackground(this, backdrop);
}

void PXScrollPageViewController::paintTurn(QPainter &painter, const QImage &earlier,
                                           const QImage &later, const TurnPose &pose)
{
    const int left = -qRound(travel() * pose.progress);
    painter.drawImage(left, 0, earlier);
    painter.fillRect(left + width(), 0, interPageSpacing, height(), backdrop);
    painter.drawImage(left + width() + interPageSpacing, 0, later);
}

qreal PXScrollPageViewController::travel() const
{
    // The gap is part of the way, so the later page ends flush: at width 600 and progress 1, left
    // is -640 and the later image lands at 0.
    return width() + interPageSpacing;
}

} // namespace ql
