#include "Reader/Host/BookReaderVC.h"

#include "Platform/Ui/Gestures.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Host/TapZones.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"

#include <QKeyEvent>

#include <utility>

// What taps and keys do, and the menu that they call up.

namespace ql {

void BookReaderVC::setupTap()
{
    m_menuAndTurnPageTap =
        new TapGesture(view(), [this](QPointF point) { handleGestureForMenuOrTurnPage(point); });
    m_menuAndTurnPageTap->shouldReceive = [this](QPointF) {
        return m_reader && m_isViewHierarchySetup && !(m_menuVC && m_menuVC->isVisible());
    };
}

void BookReaderVC::handleGestureForMenuOrTurnPage(QPointF point)
{
    const bool canTurn = m_reader->rcCanMenuRespond() && m_reader->rcCanReaderRespondToTurnPage()
                         && m_reader->rcTurnPageAnimation() != TurnPageAnimation::VerticalSlide;
    const TapZone zone = canTurn ? tapZoneAt(point, size()) : TapZone::Menu;
    if (zone == TapZone::Menu)
        showMenu();
    else
        turnPage(zone == TapZone::NextPage ? TurnDirection::Forward : TurnDirection::Backward);
}

void BookReaderVC::turnPage(TurnDirection direction)
{
    if (m_pageViewController)
        m_pageViewController->turnPage(direction);
}

void BookReaderVC::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool isMenuKey = key == Qt::Key_Menu || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m_tip) {
        m_tip->handleTapGestureForFirstEnterReaderTip();
    } else if (m_searchPreview) {
        if (isMenuKey)
            m_searchPreview->goToHit();
        else
            event->ignore();
    } else if (isMenuKey && isMenuShowing()) {
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
    } else if (isMenuKey) {
        showMenu();
    } else if (!m_pageViewController || !m_pageViewController->turnByKey(*event)) {
        event->ignore();
    }
}

bool BookReaderVC::goBack()
{
    if (m_searchPreview)
        closeSearchPreview();
    else if (isMenuShowing())
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
    else
        exitBookReaderVCWithCompletionBlock();
    return true;
}

void BookReaderVC::showMenu()
{
    if (!m_reader)
        return;
    if (!m_menuVC)
        m_menuVC = new QLReaderMenuVC(m_book, *this);
    m_menuVC->showInContainerVCAnimatedCompletionBlock(*this, Animated::Yes);
}

bool BookReaderVC::isMenuShowing() const
{
    return m_menuVC && m_menuVC->isShowing();
}

void BookReaderVC::reloadMenu()
{
    if (isMenuShowing())
        m_menuVC->reloadMenu();
}

void BookReaderVC::dropMenu()
{
    if (m_menuVC)
        removeChildScreen(std::exchange(m_menuVC, nullptr));
}

} // namespace ql
