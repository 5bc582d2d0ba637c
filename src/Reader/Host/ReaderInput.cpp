/*
 * Routes taps, keys and the back command for the reader screen without keeping any reading state:
 * it asks the screen for its reader, menu, speech controller and search preview each time. Taps
 * come through a gesture on the screen's view and end in a page turn or the menu. handleKey() and
 * goBack() test the layers in a fixed order and act on the first that applies.
 */
#include "Reader/Host/ReaderInput.h"

#include "PageEngine/Labels/BookLabelController.h"
#include "Platform/Ui/Gestures.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Host/ReaderMenuActions.h"
#include "Reader/Host/ReaderSearchFlow.h"
#include "Reader/Host/TapZones.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"

#include <QKeyEvent>

namespace ql {

ReaderInput::ReaderInput(BookReaderVC &screen)
    : m_screen(screen)
    , m_menuAndTurnPageTap(new TapGesture(
          screen.view(), [this](QPointF point) { handleGestureForMenuOrTurnPage(point); }))
{
    // Asked for each tap, so a reader that is replaced later is still found. Without a reader, or
    // with the menu visible, the tap is left alone.
    m_menuAndTurnPageTap->shouldReceive = [this](QPointF) {
        return m_screen.readerModelController() && m_acceptsTaps
               && !m_screen.menu().isMenuVisible();
    };
}

void ReaderInput::setSharesPress(bool sharesPress)
{
    m_menuAndTurnPageTap->sharesPress = sharesPress;
}

void ReaderInput::handleGestureForMenuOrTurnPage(QPointF point)
{
    // The reader must exist. The gesture's filter sees to that for taps, but a direct caller has
    // to make sure itself.
    const QLBaseReaderController &reader = *m_screen.readerModelController();
    const bool canTurn = reader.rcCanMenuRespond() && reader.rcCanReaderRespondToTurnPage()
                         && reader.rcTurnPageAnimation() != TurnPageAnimation::VerticalSlide;
    const TapZone zone = canTurn ? tapZoneAt(point, m_screen.size()) : TapZone::Menu;
    if (zone == TapZone::Menu)
        m_screen.showMenu();
    else
        m_screen.turnPage(zone == TapZone::NextPage ? TurnDirection::Forward
                                                    : TurnDirection::Backward);
}

// Returns whether the key was used. False leaves it to the caller to pass the key on.
bool ReaderInput::handleKey(const QKeyEvent &event)
{
    const int key = event.key();
    const bool isMenuKey = key == Qt::Key_Menu || key == Qt::Key_Return || key == Qt::Key_Enter;
    ReaderMenuActions &menu = m_screen.menu();
    QLSpeechController *speech = m_screen.speechController();
    BookSearchSelectedResultItemDisplayVC *preview = m_screen.search().searchPreview();
    PXPageViewControllerProtocol *pages = m_screen.pageViewController();

    if (QLReaderTipVC *tip = m_screen.tip()) {
        tip->handleTapGestureForFirstEnterReaderTip();
    } else if (speech) {
        // Read-aloud claims the keyboard: Return does not call the menu and no key turns the page
        // until the speech ends.
        if (key != Qt::Key_Space)
            return false;
        speech->isPaused() ? speech->resume() : speech->pause();
    } else if (preview) {
        if (!isMenuKey)
            return false;
        preview->goToHit();
    } else if (isMenuKey && menu.isMenuShowing()) {
        menu.hideMenu();
    } else if (isMenuKey) {
        // Comes after the test for a menu on show, which makes the menu keys a toggle.
        m_screen.showMenu();
    } else if (!pages || !pages->turnByKey(event)) {
        return false;
    }
    return true;
}

void ReaderInput::goBack()
{
    const QLBaseReaderController *reader = m_screen.readerModelController();
    BookPageVC *page = reader ? reader->currentBookPageVC() : nullptr;
    BookLabelController *selection = page ? page->bookLabelController() : nullptr;
    ReaderMenuActions &menu = m_screen.menu();
    QLSpeechController *speech = m_screen.speechController();

    // A text selection being edited is left first, and the book last. Speech ends only when the
    // menu is not showing, so with both active the menu closes and the voice goes on.
    if (selection && selection->isEditing())
        selection->exitEditMode();
    else if (m_screen.search().searchPreview())
        m_screen.search().closeSearchPreview();
    else if (speech && !menu.isMenuShowing())
        speech->exitSpeechMode();
    else if (menu.isMenuShowing())
        menu.hideMenu();
    else
        m_screen.exitBookReaderVCWithCompletionBlock();
}

} // namespace ql
