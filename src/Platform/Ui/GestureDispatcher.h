#pragma once

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/PressRhythm.h"

#include <QEvent>
#include <QPointer>

class QMouseEvent;
class QTouchEvent;
class QWindow;
class QWidget;

namespace ql {

/// Feeds the gestures. It watches the native windows, which see a pointer event before any widget
/// does; that is what lets a drag that starts on a button scroll the list around it.
class GestureDispatcher : public QObject
{
public:
    static constexpr auto shieldProperty = "shieldedFromGestures";
    /// On a widget whose presses, and everything that follows them, reach nothing at all.
    static constexpr auto holdProperty = "holdsPresses";
    /// Sent to the widget under a press that is held, for one that wants to know of it.
    static const QEvent::Type heldPressEvent;

    static GestureDispatcher &shared();

    void award(Gesture *winner);

    /// Ends the press in progress, if any, without a click or a gesture; its release goes nowhere.
    void cancelPress();
    /// The same, for a press that began on the widget or inside it.
    void cancelPressOn(const QWidget *area);

    /// Of every press in the process's windows, held ones too.
    const PressRhythm &rhythm() const { return m_rhythm; }

private:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool filter(QWindow *window, QEvent *event);
    bool press(QWindow *window, const QMouseEvent &event);
    bool move(const QMouseEvent &event);
    bool release(const QMouseEvent &event);
    bool pinch(QWindow *window, double factor, QPointF position);
    bool pinchWithFingers(QWindow *window, const QTouchEvent &event);
    void cancelAllBut(const Gesture *winner);
    void releasePressedWidget();
    void deliver(void (Gesture::*step)(const Gesture::Touch &), const QMouseEvent &event);
    Gesture::Touch touchFor(const Gesture &gesture, const QMouseEvent &event) const;

    PressRhythm m_rhythm;
    QList<QPointer<Gesture>> m_candidates;
    QPointer<QWindow> m_window;
    QPointer<QWidget> m_pressed;
    QPointF m_pressPosition;
    Qt::MouseButton m_button = Qt::NoButton;
    bool m_isOnButton = false;
    bool m_isClaimed = false;
    bool m_isSendingRelease = false;
};

} // namespace ql
