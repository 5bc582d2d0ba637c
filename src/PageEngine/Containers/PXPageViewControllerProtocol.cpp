/*
 * Creates the container for a chosen animation and holds what the containers share. Keys and the
 * wheel both end in turnPage, which asks the data source for the neighbouring page, hands it to
 * the subclass through append or insert, and then tells the delegate. Subclasses decide how the
 * page appears, and can use adopt and discard to take pages in and let them go.
 */
#include "PageEngine/Containers/PXPageViewControllerProtocol.h"

#include "PageEngine/Containers/PXCurlPageViewController.h"
#include "PageEngine/Containers/PXNoAnimationPageViewController.h"
#include "PageEngine/Containers/PXOverLapPageViewController.h"
#include "PageEngine/Containers/PXScrollPageViewController.h"
#include "PageEngine/Containers/QLSlidePageViewController.h"
#include "PageEngine/Containers/Touchpad.h"
#include "PageEngine/Pages/BookPageVC.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace ql {

PXPageViewControllerProtocol *
PXPageViewControllerProtocol::pageViewControllerWithAnimationType(TurnPageAnimation type,
                                                                  QWidget *parent)
{
    switch (type) {
    case TurnPageAnimation::Curl:
        return new PXCurlPageViewController(parent);
    case TurnPageAnimation::VerticalSlide:
        return new QLSlidePageViewController(parent);
    case TurnPageAnimation::Cover:
        return new PXOverLapPageViewController(parent);
    case TurnPageAnimation::None:
        return new PXNoAnimationPageViewController(parent);
    case TurnPageAnimation::Scroll:
        return new PXScrollPageViewController(parent);
    }
    return nullptr;
}

PXPageViewControllerProtocol::PXPageViewControllerProtocol(QWidget *parent)
    : QWidget(parent)
{
    if (parent)
        resize(parent->size());
}

bool PXPageViewControllerProtocol::turnPage(TurnDirection direction)
{
    // Null at either end of the book, without a current page or without a data source; the shown
    // page then stays and the delegate hears nothing.
    BookPageVC *page = neighbourOf(currentViewController(), direction);
    if (!page)
        return false;
    if (direction == TurnDirection::Forward)
        appendViewController(page);
    else
        insertViewController(page);
    announce(page);
    return true;
}

// True means that the key is one for turning, even when there was no page to turn to.
bool PXPageViewControllerProtocol::turnByKey(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Space:
        turnPage(key.modifiers().testFlag(Qt::ShiftModifier) ? TurnDirection::Backward
                                                             : TurnDirection::Forward);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        turnPage(TurnDirection::Forward);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        turnPage(TurnDirection::Backward);
        return true;
    default:
        return false;
    }
}

/// A notch of a wheel turns one page. So does a whole swipe on a touchpad, however long it is.
void PXPageViewControllerProtocol::wheelEvent(QWheelEvent *event)
{
    constexpr quint64 pauseBetweenSwipesMs = 200;
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;

    const QPoint delta = event->angleDelta();
    const int angle = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // The time is stored even for events ignored below, so a long swipe stays spent until its
    // events pause for more than 200 ms.
    if (event->timestamp() - std::exchange(m_lastWheelTime, event->timestamp())
        > pauseBetweenSwipesMs)
        m_hasSwipeTurned = false;
    if (m_hasSwipeTurned)
        return;

    // Small steps add up: 50, 50 and 30 make 130, which passes the notch of 120 and turns once. A
    // change of direction drops what was gathered.
    m_wheelAngle = m_wheelAngle * angle < 0 ? angle : m_wheelAngle + angle;
    if (std::abs(m_wheelAngle) < notch)
        return;
    m_hasSwipeTurned = isFromTouchpad(*event);
    // Resetting to zero also drops the excess, so one large event still turns a single page.
    turnPage(std::exchange(m_wheelAngle, 0) < 0 ? TurnDirection::Forward : TurnDirection::Backward);
}

BookPageVC *PXPageViewControllerProtocol::neighbourOf(BookPageVC *page,
                                                      TurnDirection direction) const
{
    if (!page || !m_dataSource)
        return nullptr;
    return direction == TurnDirection::Forward
               ? m_dataSource->pageViewControllerViewControllerAfterViewController(page)
               : m_dataSource->pageViewControllerViewControllerBeforeViewController(page);
}

void PXPageViewControllerProtocol::announce(BookPageVC *page) const
{
    if (m_delegate)
        m_delegate->pageViewControllerWillTransitionToViewControllers(page);
}

void PXPageViewControllerProtocol::adopt(BookPageVC *page, QWidget *parent)
{
    // Changing the parent hides a widget, so show must come after it.
    if (page->parentWidget() != parent)
        page->setParent(parent);
    page->setGeometry(parent->rect());
    page->show();
}

void PXPageViewControllerProtocol::discard(BookPageVC *page)
{
    // Later, since the turn may have come from one of the page's own gestures or buttons.
    page->hide();
    // Hidden at once but deleted from the event loop, so the page must not be used again after
    // this call.
    page->deleteLater();
}

} // namespace ql
