#pragma once

#include "Platform/Ui/Screen.h"
#include "Platform/Ui/Transition.h"

namespace ql {

class Overlay;

/// The one window, which plays the device's screen: the root screen, the screens presented over it,
/// and the overlays above them all. It sends the keys to whichever of these is in front.
class AppWindow : public QWidget
{
public:
    enum class Orientation { Portrait, Landscape };

    /// Made on first use, hidden.
    static AppWindow &shared();
    static void destroyShared();

    /// The window's size, without making one.
    static QSize screenSize();

    Screen *rootScreen() const { return m_screens.value(0); }

    /// Replaces the root and everything presented over it. The window owns the screen from now on.
    void setRootScreen(std::unique_ptr<Screen> screen,
                       Transition::Style style = Transition::Style::None);

    /// The front one of the presented screens, if any.
    Screen *presentedScreen() const;
    /// The window owns the screen from now on, and deletes it when it is dismissed.
    void present(std::unique_ptr<Screen> screen, Animated animated = Animated::Yes);

    /// Closes a presented screen and those presented over it.
    void dismiss(Screen *screen, Animated animated = Animated::Yes,
                 std::function<void()> completion = {});

    /// The innermost screen in front, if any.
    Screen *activeScreen() const;

    /// The overlays on show, from the back to the front.
    QList<Overlay *> overlays() const;
    Overlay *frontModalOverlay() const;

    /// Turns the window by swapping its width and height. A window that the user has made wide is
    /// not turned, and stays as it is.
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return m_orientation; }

    /// Called by containers when another screen comes to the front.
    void screensChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AppWindow();

    void bringIn(Screen *screen, Screen *covered, Transition::Style style);
    void focusFront();

    QWidget *m_stage;
    QList<Screen *> m_screens;
    Transition m_transition;
    Orientation m_orientation = Orientation::Portrait;
    bool m_isTurned = false;
};

} // namespace ql
