/*
 * Changes the list of screens first and then brings what is on show into line with it. Pushing,
 * and removing the top screen, both end in changeTop(), which takes the old and new top through
 * their appearance hooks and runs the transition; its completion hides the old top and, on the way
 * out, deletes it. The stack's own appearance hooks are passed on to the top screen alone.
 */
#include "Platform/Ui/NavigationController.h"

#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/FocusHandOver.h"
#include "Platform/Ui/NavigationBar.h"

#include <utility>

namespace ql {

NavigationController::NavigationController(std::unique_ptr<Screen> owned)
{
    Q_ASSERT(owned);
    Screen *root = owned.release();
    adopt(root);
    root->show();
}

void NavigationController::push(std::unique_ptr<Screen> pushed, Animated animated)
{
    Q_ASSERT(pushed);
    // This comes before topScreen() is read, since the end of a transition calls hooks that may
    // change the stack.
    m_transition.finish();
    Screen *previous = topScreen();
    // From here on the widget tree owns it, and the stack deletes it when it leaves.
    Screen *screen = pushed.release();
    adopt(screen);
    // Unless the screen overrides it, goBack() climbs to this stack's goBack(), which pops.
    screen->navigationBar()->setBackHandler([screen] { screen->goBack(); });
    changeTop(previous, Transition::Direction::In, animated);
}

void NavigationController::pop(Animated animated)
{
    m_transition.finish();
    remove(topScreen(), animated);
}

void NavigationController::popTo(Screen *screen, Animated animated)
{
    m_transition.finish();
    const qsizetype index = m_screens.indexOf(screen);
    if (index < 0 || screen == topScreen())
        return;
    // Screens between the target and the top go without a transition, so a single one leads from
    // the top to the target. With A, B, C, D, E and target B, the loop removes C and D, and pop()
    // then slides E off B.
    while (m_screens.size() > index + 2)
        remove(m_screens.at(index + 1));
    pop(animated);
}

void NavigationController::popToRoot(Animated animated)
{
    popTo(rootScreen(), animated);
}

void NavigationController::remove(Screen *screen, Animated animated)
{
    m_transition.finish();
    // This covers the root at 0 and a screen that is not in the stack at -1, so pop() on a lone
    // root does nothing.
    if (m_screens.indexOf(screen) <= 0)
        return;

    const bool wasTop = screen == topScreen();
    m_screens.removeOne(screen);
    screen->markLeaving();
    if (wasTop)
        changeTop(screen, Transition::Direction::Out, animated);
    else
        screen->deleteLater();
}

bool NavigationController::goBack()
{
    if (m_screens.size() == 1)
        return Screen::goBack();
    pop();
    return true;
}

Screen *NavigationController::activeScreen()
{
    return topScreen()->activeScreen();
}

bool NavigationController::shouldAutorotate() const
{
    return topScreen()->shouldAutorotate();
}

// Stacked screens are not added as child screens, so Screen does not pass the phases on to them;
// these hooks must.
void NavigationController::viewWillAppear()
{
    topScreen()->beginAppearing();
}

void NavigationController::viewDidAppear()
{
    // A running transition ends the phase of the top screen itself when it completes.
    if (!m_transition.isRunning())
        topScreen()->endTransition();
}

void NavigationController::viewWillDisappear()
{
    m_transition.finish();
    topScreen()->beginDisappearing();
}

void NavigationController::viewDidDisappear()
{
    topScreen()->endTransition();
}

void NavigationController::viewDidLayoutSubviews()
{
    // Covered screens get the new size when they come back.
    topScreen()->resize(view()->size());
}

void NavigationController::adopt(Screen *screen)
{
    screen->setParent(view());
    screen->setGeometry(view()->rect());
    m_screens.append(screen);
}

void NavigationController::changeTop(Screen *previous, Transition::Direction direction,
                                     Animated animated)
{
    Screen *next = topScreen();
    const auto retire = [this, previous, direction] {
        // Focus moves before the hide, because Qt passes it on by its own choice when the widget
        // that has it is hidden. The top is read now, as it may no longer be `next`.
        handFocusOver(previous, topScreen());
        previous->hide();
        previous->endTransition();
        if (direction == Transition::Direction::Out)
            previous->deleteLater();
    };

    previous->beginDisappearing();
    AppWindow::shared().screensChanged();
    next->setGeometry(view()->rect());
    // In a stack that is off screen, the new top begins to appear later, from viewWillAppear().
    if (isOnScreen())
        next->beginAppearing();
    if (next != topScreen()) {
        // One of the steps above has changed the stack again, and shown the right screen.
        retire();
        return;
    }
    next->show();

    const bool isPush = direction == Transition::Direction::In;
    const bool slides = animated == Animated::Yes && isOnScreen();
    m_transition.run(slides ? Transition::Style::SlideFromRight : Transition::Style::None,
                     direction, isPush ? next : previous, isPush ? previous : next, [retire, next] {
                         retire();
                         next->endTransition();
                     });
}

bool pushOnto(NavigationController *stack, std::unique_ptr<Screen> screen, Animated animated)
{
    if (!stack)
        return false;
    stack->push(std::move(screen), animated);
    return true;
}

} // namespace ql
