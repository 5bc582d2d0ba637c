/*
 * Swaps pages without a turn, so the start of a drag decides everything and its later movement has
 * no effect.
 */
#include "PageEngine/Containers/PXNoAnimationPageViewController.h"

#include "Platform/Ui/Gestures.h"

namespace ql {

PXNoAnimationPageViewController::PXNoAnimationPageViewController(QWidget *parent)
    : SinglePageContainer(parent)
{
    auto *panGesture = new PanGesture(this, Qt::Horizontal);
    panGesture->onBegan = [this](const Pan &pan) {
        // A start with no sideways movement counts as backward.
        turnPage(pan.translation.x() < 0 ? TurnDirection::Forward : TurnDirection::Backward);
    };
}

void PXNoAnimationPageViewController::appendViewController(BookPageVC *page)
{
    setViewController(page);
    emit didFinishAnimating(true);
}

} // namespace ql
