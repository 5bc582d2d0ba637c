/*
 * Turns the windows' mouse, touch, wheel and native zoom events into calls on gestures. A filter
 * on the application passes them to filter(), where returning true keeps an event from the
 * widgets. A press collects the gestures around the widget under it as candidates, and its moves
 * and release go to those still listed. When one claims the press, the others are cancelled and
 * the widget is sent an artificial release so that it does not stay pressed. From then on
 * m_isClaimed swallows the press's events, until its release resets the state. Pinches bypass the
 * candidates and are offered innermost first.
 */
#include "Platform/Ui/GestureDispatcher.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QWindow>

#include <cmath>

namespace ql {

namespace {

constexpr double zoomPerWheelNotch = 1.15;

// Null if the window belongs to no top-level widget; isHeld() and gesturesAround() both accept
// that and find nothing.
QWidget *widgetAt(const QWindow *window, QPointF position)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            QWidget *child = top->childAt(position.toPoint());
            return child ? child : top;
        }
    }
    return nullptr;
}

// Stops the walk outward but not the widget's own gestures, which gesturesAround() has collected
// by the time it asks.
bool keepsItsPresses(const QWidget *widget)
{
    return widget->property(GestureDispatcher::shieldProperty).toBool()
           || widget->testAttribute(Qt::WA_NoMousePropagation)
           || qobject_cast<const QAbstractSlider *>(widget)
           || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget);
}

bool isHeld(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->property(GestureDispatcher::holdProperty).toBool())
            return true;
    }
    return false;
}

/// The enabled gestures of the widget and those around it, innermost first.
QList<QPointer<Gesture>> gesturesAround(QWidget *widget)
{
    QList<QPointer<Gesture>> gestures;
    for (; widget; widget = keepsItsPresses(widget) ? nullptr : widget->parentWidget()) {
        for (QObject *child : widget->children()) {
            // Gesture declares no Q_OBJECT, which qobject_cast would need.
            auto *gesture = dynamic_cast<Gesture *>(child);
            if (gesture && gesture->isEnabled() && widget->isEnabled())
                gestures.append(gesture);
        }
    }
    return gestures;
}

QPointF positionIn(const Gesture &gesture, QPointF windowPosition)
{
    return gesture.widget()->mapFrom(gesture.widget()->window(), windowPosition);
}

} // namespace

const QEvent::Type GestureDispatcher::heldPressEvent = QEvent::Type(QEvent::registerEventType());

GestureDispatcher &GestureDispatcher::shared()
{
    // Needs a living QApplication, which owns the dispatcher; a filter on it sees the events of
    // all main-thread objects.
    static GestureDispatcher *dispatcher = [] {
        auto *created = new GestureDispatcher(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return *dispatcher;
}

// Null is allowed and means that nobody wins. Only the step from unclaimed to claimed sends the
// release, so a second award for the same press, or one for a held press that the widget never
// saw, sends none.
void GestureDispatcher::award(Gesture *winner)
{
    cancelAllBut(winner);
    if (!std::exchange(m_isClaimed, true))
        releasePressedWidget();
}

bool GestureDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The release sent by releasePressedWidget() passes through here again; the flag lets it on to
    // the widget instead of taking it for the end of the press.
    return watched->isWindowType() && !m_isSendingRelease
           && filter(static_cast<QWindow *>(watched), event);
}

bool GestureDispatcher::filter(QWindow *window, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(window, *static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return m_isClaimed;
    case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return release(*static_cast<QMouseEvent *>(event));
    case QEvent::TouchUpdate:
        return pinchWithFingers(window, *static_cast<QTouchEvent *>(event));
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // One notch forward gives a factor of 1.15, two give about 1.32, and one back about 0.87.
        const double notches = wheel->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep);
        return wheel->modifiers().testFlag(Qt::ControlModifier)
               && pinch(window, std::pow(zoomPerWheelNotch, notches), wheel->position());
    }
    case QEvent::NativeGesture: {
        const auto *native = static_cast<QNativeGestureEvent *>(event);
        return native->gestureType() == Qt::ZoomNativeGesture
               && pinch(window, 1 + native->value(), native->position());
    }
    default:
        return false;
    }
}

bool GestureDispatcher::press(QWindow *window, const QMouseEvent &event)
{
    // Another button is already down. With left held, pressing right gives left and right
    // together, which differs from right alone, so the first press stays in charge.
    if (event.buttons() != event.button())
        return m_isClaimed;

    m_rhythm.pressed(std::chrono::steady_clock::now());
    // Candidates may remain from a press whose release never arrived; they have to end before a
    // new one starts.
    cancelAllBut(nullptr);
    QWidget *pressed = widgetAt(window, event.position());
    m_window = window;
    m_pressed = pressed;
    m_pressPosition = event.position();
    m_button = event.button();
    m_isOnButton = qobject_cast<QAbstractButton *>(pressed) != nullptr;
    // Claimed by no gesture, a held press is kept from the widgets too, up to its release.
    m_isClaimed = isHeld(pressed);
    if (m_isClaimed) {
        QEvent held(heldPressEvent);
        QCoreApplication::sendEvent(pressed, &held);
    }

    for (const QPointer<Gesture> &gesture : gesturesAround(pressed)) {
        // A handler run by an earlier gesture may have deleted this one or claimed the press.
        if (!gesture || m_isClaimed)
            continue;
        const Gesture::Touch touch = touchFor(*gesture, event);
        const bool receives = !gesture->shouldReceive || gesture->shouldReceive(touch.position);
        // A gesture that claims within pressed() is not listed yet while award() cancels the
        // others. Appended afterwards, it still hears the moves and the release.
        if (receives && gesture->pressed(touch))
            m_candidates.append(gesture);
    }
    return m_isClaimed;
}

bool GestureDispatcher::move(const QMouseEvent &event)
{
    if (m_button == Qt::NoButton)
        return false;
    deliver(&Gesture::moved, event);
    // Read after the delivery, so the very move that leads to a claim is already kept from the
    // widgets.
    return m_isClaimed;
}

bool GestureDispatcher::release(const QMouseEvent &event)
{
    if (event.button() != m_button)
        return m_isClaimed;
    // Has to precede the reset below: a gesture may claim here, and the release that award() sends
    // still needs m_button.
    deliver(&Gesture::released, event);
    m_candidates.clear();
    m_button = Qt::NoButton;
    return std::exchange(m_isClaimed, false);
}

bool GestureDispatcher::pinch(QWindow *window, double factor, QPointF position)
{
    // The first gesture to return true ends the search; if none does, the event goes on to the
    // widgets.
    return std::ranges::any_of(gesturesAround(widgetAt(window, position)), [&](Gesture *gesture) {
        return gesture->pinched(factor, positionIn(*gesture, position));
    });
}

bool GestureDispatcher::pinchWithFingers(QWindow *window, const QTouchEvent &event)
{
    if (event.pointCount() != 2 || event.isBeginEvent())
        return false;
    const QEventPoint &first = event.points().first();
    const QEventPoint &second = event.points().last();
    const QLineF now(first.position(), second.position());
    const QLineF before(first.lastPosition(), second.lastPosition());
    // Fingers that were 80 apart and are now 100 apart give 1.25. A former distance under 1 is
    // refused, as it would make the quotient huge or undefined.
    if (before.length() < 1 || !pinch(window, now.length() / before.length(), now.center()))
        return false;
    // A press may be under way as well; it ends here, so that a pinch does not also drag or click.
    if (m_button != Qt::NoButton)
        award(nullptr);
    return true;
}

void GestureDispatcher::cancelPress()
{
    // m_button stays set, so the real release is still recognised as belonging to this press and
    // is swallowed.
    if (m_button != Qt::NoButton)
        award(nullptr);
}

void GestureDispatcher::cancelPressOn(const QWidget *area)
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    if (m_pressed && (m_pressed == area || area->isAncestorOf(m_pressed)))
        cancelPress();
}

void GestureDispatcher::cancelAllBut(const Gesture *winner)
{
    // The list is emptied first, so a cancelled() handler that leads back here does not cancel the
    // same gestures again.
    for (const QPointer<Gesture> &gesture : std::exchange(m_candidates, {})) {
        if (gesture && gesture == winner)
            m_candidates.append(gesture);
        else if (gesture)
            gesture->cancelled();
    }
}

void GestureDispatcher::releasePressedWidget()
{
    if (!m_window)
        return;
    // A release far outside ends the widget's pressed state without a click.
    constexpr QPointF nowhere(-10'000, -10'000);
    QMouseEvent release(QEvent::MouseButtonRelease, nowhere, m_window->mapToGlobal(nowhere),
                        m_button, Qt::NoButton, Qt::NoModifier);
    const QScopedValueRollback sending(m_isSendingRelease, true);
    QCoreApplication::sendEvent(m_window, &release);
}

void GestureDispatcher::deliver(void (Gesture::*step)(const Gesture::Touch &),
                                const QMouseEvent &event)
{
    // A copy, since a gesture that claims the press strikes out the others.
    for (const QPointer<Gesture> &gesture : QList(m_candidates)) {
        if (gesture && m_candidates.contains(gesture))
            (gesture->*step)(touchFor(*gesture, event));
    }
}

Gesture::Touch GestureDispatcher::touchFor(const Gesture &gesture, const QMouseEvent &event) const
{
    // The button is the one that began the press, since a move event carries none. A press at
    // (100, 200) followed by a move to (112, 195) gives a translation of (12, -5).
    return {.position = positionIn(gesture, event.position()),
            .translation = event.position() - m_pressPosition,
            .timestamp = event.timestamp(),
            .button = m_button,
            .isOnButton = m_isOnButton};
}

} // namespace ql
