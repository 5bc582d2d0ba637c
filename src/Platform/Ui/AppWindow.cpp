/*
 * Keeps the screens as a stack in m_screens, root first and front last, all children of m_stage,
 * while overlays are children of the window itself. A change to the stack first finishes the
 * running transition, so that its closing callback has retired the old screens before the list
 * changes again. Screens then get a begin call before the transition and an end call after it.
 * Keys pass through an event filter that puts the focus in front before they are delivered.
 */
#include "Platform/Ui/AppWindow.h"

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Ui/Overlay.h"
#include "Platform/Web/WebView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <utility>

namespace ql {

namespace {

constexpr QSize initialSize(375, 667);
constexpr QSize smallestSize(320, 480);

AppWindow *theWindow = nullptr;

Transition::Style styleOf(const Screen *screen, Animated animated)
{
    if (animated == Animated::No)
        return Transition::Style::None;
    return screen->presentation() == Screen::Presentation::FullScreen
               ? Transition::Style::SlideFromBottom
               : Transition::Style::Fade;
}

// Shared by covered and closed screens: one that is only covered is hidden and stays in the stack,
// while one marked as leaving is also deleted.
void retire(Screen *screen)
{
    screen->hide();
    screen->endTransition();
    if (screen->isLeaving())
        screen->deleteLater();
}

void discard(Screen *screen)
{
    // Marked first, because retire() deletes only a screen that is leaving.
    screen->markLeaving();
    screen->beginDisappearing();
    retire(screen);
}

} // namespace

AppWindow::AppWindow()
    : m_stage(new QWidget(this))
{
    setMinimumSize(smallestSize);
    resize(initialSize);
    m_stage->resize(initialSize);
    qApp->installEventFilter(this);
}

AppWindow &AppWindow::shared()
{
    if (!theWindow)
        theWindow = new AppWindow;
    return *theWindow;
}

void AppWindow::destroyShared()
{
    if (!theWindow)
        return;
    // The screens go first, while their destructors can still ask for the window.
    theWindow->m_screens.clear();
    // The stack is empty by now, so a destructor that asks for the active or presented screen gets
    // null and not one being deleted.
    qDeleteAll(theWindow->m_stage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(theWindow->overlays());
    // theWindow is already null while the destructor runs, so screenSize() then answers with
    // initialSize.
    delete std::exchange(theWindow, nullptr);
}

QSize AppWindow::screenSize()
{
    return theWindow ? theWindow->size() : initialSize;
}

void AppWindow::setRootScreen(std::unique_ptr<Screen> screen, Transition::Style style)
{
    Q_ASSERT(screen);
    m_transition.finish();
    // The front screen stays for the new one to slide over.
    Screen *front = m_screens.isEmpty() ? nullptr : m_screens.takeLast();
    // With root, A and B on the stack, B is kept as the front, A and then the root are discarded
    // at once, and B is deleted when the transition ends.
    while (!m_screens.isEmpty())
        discard(m_screens.takeLast());
    if (front)
        front->markLeaving();
    bringIn(screen.release(), front, style);
}

Screen *AppWindow::presentedScreen() const
{
    return m_screens.size() > 1 ? m_screens.last() : nullptr;
}

void AppWindow::present(std::unique_ptr<Screen> screen, Animated animated)
{
    Q_ASSERT(screen);
    m_transition.finish();
    const bool covers = screen->presentation() == Screen::Presentation::FullScreen;
    // Only a full screen covers the one below; under any other presentation that one stays shown
    // and is not told to disappear.
    Screen *covered = covers && !m_screens.isEmpty() ? m_screens.last() : nullptr;
    // Worked out before the call below, where release() could be evaluated first and leave get()
    // null.
    const Transition::Style style = styleOf(screen.get(), animated);
    bringIn(screen.release(), covered, style);
}

void AppWindow::bringIn(Screen *screen, Screen *covered, Transition::Style style)
{
    screen->setParent(m_stage);
    m_screens.append(screen);
    if (covered)
        covered->beginDisappearing();
    // This may turn the window, so it comes before the new screen takes its geometry from the
    // stage.
    screensChanged();
    screen->setGeometry(m_stage->rect());
    screen->beginAppearing();
    screen->show();

    m_transition.run(style, Transition::Direction::In, screen, covered, [screen, covered] {
        if (covered)
            retire(covered);
        screen->endTransition();
    });
}

void AppWindow::dismiss(Screen *screen, Animated animated, std::function<void()> completion)
{
    m_transition.finish();
    // Index 0 is the root and -1 a screen not on the stack; neither is dismissed, and the
    // completion is not called.
    if (m_screens.indexOf(screen) <= 0)
        return;
    // The screens above go without a transition; only the requested one is animated.
    while (m_screens.last() != screen)
        discard(m_screens.takeLast());

    m_screens.removeLast();
    Screen *revealed = m_screens.last();
    screen->markLeaving();
    screen->beginDisappearing();
    screensChanged();
    revealed->beginAppearing();
    revealed->show();

    m_transition.run(styleOf(screen, animated), Transition::Direction::Out, screen, revealed,
                     [screen, revealed, completion = std::move(completion)] {
                         retire(screen);
                         revealed->endTransition();
                         if (completion)
                             completion();
                     });
}

Screen *AppWindow::activeScreen() const
{
    return m_screens.isEmpty() ? nullptr : m_screens.last()->activeScreen();
}

QList<Overlay *> AppWindow::overlays() const
{
    QList<Overlay *> shown;
    for (QObject *child : children()) {
        // isHidden() tells of the overlay alone, so one that was shown counts even while the
        // window itself is not visible.
        if (auto *overlay = dynamic_cast<Overlay *>(child); overlay && !overlay->isHidden())
            shown.append(overlay);
    }
    return shown;
}

Overlay *AppWindow::frontModalOverlay() const
{
    const QList<Overlay *> shown = overlays();
    const auto front = std::find_if(shown.rbegin(), shown.rend(), std::mem_fn(&Overlay::isModal));
    return front == shown.rend() ? nullptr : *front;
}

void AppWindow::setOrientation(Orientation orientation)
{
    if (std::exchange(m_orientation, orientation) == orientation)
        return;

    const bool isLandscape = orientation == Orientation::Landscape;
    const bool canTurn = !isMaximized() && !isFullScreen();
    // Only a window that was turned here is turned back. From 375x667, landscape gives 667x375 and
    // portrait restores it; a 900x600 window keeps its size both ways.
    const bool turns = canTurn && (isLandscape ? height() > width() : m_isTurned);
    m_isTurned = isLandscape && turns;

    const QSize newSize = turns ? size().transposed() : size();
    // The old minimum would get in the way of the turn: a least height of 480 would not allow 375.
    setMinimumSize(0, 0);
    resize(newSize);
    setMinimumSize(m_isTurned ? smallestSize.transposed() : smallestSize);
}

void AppWindow::screensChanged()
{
    const auto isFullScreen = [](const Screen *screen) {
        return screen->presentation() == Screen::Presentation::FullScreen;
    };
    // Screens that are not full screen are passed over, so the full screen beneath them decides.
    // One that may rotate leaves the orientation as it is.
    const auto front = std::find_if(m_screens.rbegin(), m_screens.rend(), isFullScreen);
    if (front != m_screens.rend() && !(*front)->shouldAutorotate())
        setOrientation(Orientation::Portrait);
}

bool AppWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The native window sees a key before it is sent to the focus widget.
    if (event->type() != QEvent::KeyPress || watched != windowHandle())
        return false;
    focusFront();
    // A web page keeps every key that it is given, and Esc would never lead back.
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    // If the focus is in a web view, Esc is handled here and the page never gets it; elsewhere it
    // takes the usual way through the focus widget.
    for (QWidget *widget = focusWidget(); widget; widget = widget->parentWidget()) {
        if (dynamic_cast<WebView *>(widget)) {
            keyPressEvent(key);
            return true;
        }
    }
    return false;
}

void AppWindow::focusFront()
{
    QWidget *front = frontModalOverlay();
    if (!front)
        front = activeScreen();
    QWidget *focus = focusWidget();
    // Focus already on a visible widget inside the front one is left alone, so typing in a field
    // there is not interrupted.
    if (front && !(focus && focus->isVisible() && front->isAncestorOf(focus)))
        front->setFocus();
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Back)
        QWidget::keyPressEvent(event);
    else if (Overlay *overlay = frontModalOverlay())
        overlay->goBack();
    else if (Screen *screen = activeScreen())
        screen->goBack();
}

void AppWindow::resizeEvent(QResizeEvent *)
{
    DeviceInfo::setScreenSize(size());
    m_stage->resize(size());
    // Covered screens are resized as well, since dismiss() shows them again without setting their
    // geometry.
    for (Screen *screen : std::as_const(m_screens))
        screen->resize(size());
    for (Overlay *overlay : overlays())
        overlay->resize(size());
}

} // namespace ql
