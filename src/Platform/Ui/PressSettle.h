#pragma once

#include "Platform/Ui/Animator.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

class QWidget;

namespace ql {

/// Keeps a control that spends money from taking presses and keys until it has stood fully on
/// show, with the price that it spends, for about a second, and the user's presses have fallen
/// quiet for longer than their own rhythm (see PressRhythm): taps meant for what was there a moment
/// before, such as page turns in rhythm, reach nothing, and a deliberate press after a pause buys.
/// Meanwhile a veil lies over the control: it washes the control out and clears only once the
/// control takes presses again. It takes every press, which shows no pressed state and does
/// nothing at its release either.
class PressSettle : public QObject
{
public:
    /// The least time that the control stands shown and priced before it takes a press.
    static constexpr int settleMs = 1000;

    /// Holds the control from now on, and goes with it. The veil takes the control's corners.
    explicit PressSettle(QWidget *control, double cornerRadius = 0);
    ~PressSettle() override;

    /// The control has fully come in, or has gone from view or is moving again.
    void setShown(bool shown);
    /// The price is on screen, for the first time or changed, and the time starts again; or it
    /// has gone, as while a new one loads.
    void setPriceShown(bool shown);

    /// Whether the control takes presses and keys now.
    bool isSettled() const { return m_state == State::Clearing || m_state == State::Settled; }

private:
    class Veil;
    using Time = std::chrono::steady_clock::time_point;

    enum class State {
        /// Not yet shown with its price.
        Held,
        /// Shown with its price, for too short a time or while presses still come in rhythm.
        Settling,
        /// Takes presses, while the veil fades away.
        Clearing,
        Settled,
    };

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isKeyForTheControl(QObject *watched, const QEvent *event) const;
    void hold();
    void startIfReady();
    /// Waits until the time is up and no press has come for long enough, then clears.
    void waitForQuiet();
    Time readyFrom() const;
    void clear();

    QWidget *m_control;
    double m_cornerRadius;
    QPointer<Veil> m_veil;
    Animator m_animator;
    State m_state = State::Held;
    Time m_settlingSince;
    /// A press on the veil starts the time again, even one that is in no rhythm.
    std::optional<Time> m_lastHeldPress;
    bool m_isShown = false;
    bool m_isPriced = false;
    bool m_isHoldingKeys = false;
};

} // namespace ql
