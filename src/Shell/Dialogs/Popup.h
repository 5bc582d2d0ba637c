#pragma once

#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Overlay.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <optional>

namespace ql {

class PressSettle;

/// One view over a dimming mask, which fades or slides in and out. Alerts, sheets and pop-ups are
/// all made of this.
class Popup : public Overlay
{
public:
    struct Options
    {
        Level level = Level::Popup;
        unsigned alignment = ViewUtilsDirectionCenter;
        /// The side that the view comes from; without one it fades.
        std::optional<ViewUtilsDirection> side;
        int durationMs = 250;
        double dimming = 0.2;
        /// For a view that spans the window, as those at the top and the bottom do.
        bool spansWidth = false;
        /// No press counts until the view has fully come in (see Overlay::holdPresses()).
        bool holdsPressesUntilShown = false;
        /// A card of the view that spends money, with its price in sight from the start: it takes
        /// presses only once the view has stood fully in for a moment (see PressSettle).
        QWidget *spends = nullptr;
    };

    /// Takes the view over.
    Popup(QWidget *view, const Options &options);

    QWidget *view() const { return m_view; }

    /// Leaves the way it came, or to the given side, and deletes itself.
    void close(Animated animated = Animated::Yes, std::optional<ViewUtilsDirection> side = {});
    bool isClosing() const { return m_isClosing; }

    /// Raises the view, to keep it clear of an on-screen keyboard.
    void setBottomInset(int inset);

    std::function<void()> onMaskTap;

    /// By default Esc does what a tap on the mask does.
    std::function<void()> onEscape;

    void goBack() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void animateTo(double presence, int milliseconds, Animator::Done done = {});
    void cameIn();
    void place();
    QRect restingPlace() const;

    QPointer<QWidget> m_view;
    Options m_options;
    Animator m_animator;
    PressSettle *m_spendingSettle = nullptr;
    double m_presence = 0;
    int m_bottomInset = 0;
    bool m_isClosing = false;
};

} // namespace ql
