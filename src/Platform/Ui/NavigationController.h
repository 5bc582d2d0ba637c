#pragma once

#include "Platform/Ui/Screen.h"
#include "Platform/Ui/Transition.h"

#include <memory>

namespace ql {

/// A stack of screens, of which the top one shows. The stack changes at once and the animation
/// follows; a change during an animation finishes that one first.
class NavigationController : public Screen
{
public:
    /// The stack owns the root, as it owns every screen pushed onto it.
    explicit NavigationController(std::unique_ptr<Screen> root);

    const QList<Screen *> &screens() const { return m_screens; }
    Screen *rootScreen() const { return m_screens.first(); }
    Screen *topScreen() const { return m_screens.last(); }

    /// The lowest screen of the class in the stack, if any.
    template<typename ScreenClass>
    ScreenClass *find() const
    {
        for (Screen *screen : m_screens) {
            if (auto *found = dynamic_cast<ScreenClass *>(screen))
                return found;
        }
        return nullptr;
    }

    /// The stack owns the screen from now on, and deletes it when it leaves.
    void push(std::unique_ptr<Screen> screen, Animated animated = Animated::Yes);
    void pop(Animated animated = Animated::Yes);
    void popTo(Screen *screen, Animated animated = Animated::Yes);
    void popToRoot(Animated animated = Animated::Yes);

    /// Takes one screen out, wherever it lies. The root stays.
    void remove(Screen *screen, Animated animated = Animated::Yes);

    bool goBack() override;
    Screen *activeScreen() override;
    bool shouldAutorotate() const override;

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void viewDidLayoutSubviews() override;

private:
    void adopt(Screen *screen);
    void changeTop(Screen *previous, Transition::Direction direction, Animated animated);

    QList<Screen *> m_screens;
    Transition m_transition;
};

/// Pushes the screen onto the stack, if there is one; without a stack there is nowhere to show it,
/// and it goes. Returns whether it was pushed.
bool pushOnto(NavigationController *stack, std::unique_ptr<Screen> screen,
              Animated animated = Animated::Yes);

} // namespace ql
