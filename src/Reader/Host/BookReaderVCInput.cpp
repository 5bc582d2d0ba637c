/*
 * Decides what a tap, a key or the back command does, from whatever lies on top of the pages at
 * that moment. Taps pass the filter set in setupTap() and then either turn the page or call
 * showMenu(). Keys and back each go down a chain of conditions in which the first match wins, so
 * the order of the branches is the order of precedence. The menu is created by the first
 * showMenu() and kept until dropMenu().
 */
#include "Reader/Host/BookReaderVC.h"

#include "PageEngine/Labels/BookLabelController.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/Gestures.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Host/TapZones.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Speech/QLSpeechTipVC.h"

#include <QKeyEvent>

#include <utility>

// What taps and keys do, and the menu that they call up.

namespace ql {

namespace {

/// Set once the read-aloud tip has been shown with the first menu.
constexpr QLatin1String kIsFirstEnterSpeechMode("kIsFirstEnterSpeechMode");

} // namespace

void BookReaderVC::setupTap()
{
    m_menuAndTurnPageTap =
        new TapGesture(view(), [this](QPointF point) { handleGestureForMenuOrTurnPage(point); });
    // Taps are refused until there is a reader and its views are set up, and while the menu is
    // visible. handleGestureForMenuOrTurnPage() counts on this, as it uses m_reader unchecked.
    m_menuAndTurnPageTap->shouldReceive = [this](QPointF) {
        return m_reader && m_isViewHierarchySetup && !(m_menuVC && m_menuVC->isVisible());
    };
}

void BookReaderVC::showTipWhereTapsTurn()
{
    // The tip shows the zones that turn the page. A book shown as web pages keeps its taps for its
    // links and the menu, and in a vertical scroll a tap only calls the menu.
    const bool turnsByTap =
        !m_book->isWebBook() && m_reader->rcTurnPageAnimation() != TurnPageAnimation::VerticalSlide;
    if (m_tip || !turnsByTap)
        return;
    m_tip = QLReaderTipVC::showReaderTipInContainer(*this);
    if (m_tip)
        m_tip->setGeometry(view()->rect());
}

void BookReaderVC::handleGestureForMenuOrTurnPage(QPointF point)
{
    // If one of the three conditions fails, the whole page acts as the menu zone, so the menu can
    // still be reached.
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
    // While the tip is up, any key dismisses it and does nothing else. In the branches below, a
    // key without a use is ignored, which lets Qt offer it to the parent widget.
    if (m_tip) {
        m_tip->handleTapGestureForFirstEnterReaderTip();
    } else if (m_speechController) {
        if (key == Qt::Key_Space)
            m_speechController->isPaused() ? m_speechController->resume()
                                           : m_speechController->pause();
        else
            event->ignore();
    } else if (m_searchPreview) {
        if (isMenuKey)
            m_searchPreview->goToHit();
        else
            event->ignore();
    } else if (isMenuKey && isMenuShowing()) {
        // The tip points at a button of the menu, so it goes before the menu does. Deleting null
        // does nothing.
        delete m_speechTip.data();
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
    } else if (isMenuKey) {
        showMenu();
    } else if (!m_pageViewController || !m_pageViewController->turnByKey(*event)) {
        event->ignore();
    }
}

bool BookReaderVC::goBack()
{
    BookPageVC *page = m_reader ? m_reader->currentBookPageVC() : nullptr;
    BookLabelController *selection = page ? page->bookLabelController() : nullptr;
    // Each call undoes one layer. With read-aloud running and the menu up, the first back hides
    // the menu, the second ends the speech and the third leaves the book.
    if (selection && selection->isEditing()) {
        selection->exitEditMode();
    } else if (m_searchPreview) {
        closeSearchPreview();
    } else if (m_speechController && !isMenuShowing()) {
        m_speechController->exitSpeechMode();
    } else if (isMenuShowing()) {
        delete m_speechTip.data();
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
    } else {
        exitBookReaderVCWithCompletionBlock();
    }
    return true;
}

void BookReaderVC::showMenu()
{
    if (!m_reader)
        return;
    if (!m_menuVC)
        m_menuVC = new QLReaderMenuVC(m_book, *this);
    // The first menu comes at once, with a tip that rings its read-aloud button.
    const bool offersSpeechTip =
        m_book->isSupportSpeech() && !UserDefaults::contains(kIsFirstEnterSpeechMode);
    // The tip needs the button in its final place, so the menu that carries it is shown without
    // animation.
    m_menuVC->showInContainerVCAnimatedCompletionBlock(*this, offersSpeechTip ? Animated::No
                                                                              : Animated::Yes);
    QWidget *speechButton = m_menuVC->navButton(ReaderMenuCommand::ReadAloud);
    if (!offersSpeechTip || !speechButton)
        return;
    // Stored only once the button is known to exist: a menu without it leaves the key unset, and
    // the tip is offered again next time.
    UserDefaults::setValue(kIsFirstEnterSpeechMode, "1");
    m_speechTip = QLSpeechTipVC::showSpeechTipInContainerPointingAt(*this, *speechButton);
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
    // The menu is built for m_book, so it has to be dropped when the book changes; the next
    // showMenu() builds another.
    if (m_menuVC)
        removeChildScreen(std::exchange(m_menuVC, nullptr));
}

} // namespace ql
