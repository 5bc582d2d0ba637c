#pragma once

#include "Platform/Ui/Animator.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ql {

/// Keeps a control that spends money from taking presses until it has stood fully on show, with
/// the price that it spends, for about a second: taps meant for what was there a moment before,
/// such as page turns in rhythm, reach nothing, and a deliberate press after the time buys.
/// Meanwhile a veil lies over the control: it washes the control out and clears as the time ends,
/// and it takes every press, which shows no pressed state, does nothing at its release either, and
/// starts the time again.
class PressSettle : public QObject
{
public:
    static constexpr int settleMs = 1000;

    /// Holds the control from now on, and goes with it. The veil takes the control's corners.
    explicit PressSettle(QWidget *control, double cornerRadius = 0);
    ~PressSettle() override;

    /// The control has fully come in, or has gone from view or is moving again.
    void setShown(bool shown);
    /// The price is on screen, for the first time or changed, and the time starts again; or it
    /// has gone, as while a new one loads.
    void setPriceShown(bool shown);

private:
    class Veil;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void hold();
    void startIfReady();

    QWidget *m_control;
    double m_cornerRadius;
    QPointer<Veil> m_veil;
    Animator m_animator;
    bool m_isShown = false;
    bool m_isPriced = false;
};

} // namespace ql
