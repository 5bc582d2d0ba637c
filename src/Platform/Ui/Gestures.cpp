/*
 * Recognises taps, long presses, drags and pinches, the first three as small state machines
 * stepped by the dispatcher. pressed() decides whether a gesture joins a press, moved() and
 * released() advance it, and cancelled() ends it when the press goes elsewhere. A gesture claims
 * the press before it reports success, so its rivals have stood down by then; a tap that shares
 * its press and a pinch make no claim.
 */
#include "Platform/Ui/Gestures.h"

#include "Platform/Ui/GestureDispatcher.h"

#include <QLineF>
#include <QWidget>

#include <utility>

namespace ql {

namespace {

constexpr int doubleTapMs = 250;
constexpr int longPressMs = 450;

/// The velocity is taken over this much of a drag's recent past.
constexpr quint64 velocityWindowMs = 100;

double lengthOf(QPointF vector)
{
    return QLineF({}, vector).length();
}

/// Takes the handler by value, since it may replace itself or delete its gesture.
template<typename Handler, typename... Arguments>
void call(Handler handler, Arguments... arguments)
{
    if (handler)
        handler(arguments...);
}

void passTapOutward(const QWidget *from, QPointF position)
{
    // Starts at the parent and ends at the first enabled tap that accepts the point. Returning
    // right after the call matters, since the handler may delete what these loops walk over.
    for (QWidget *outer = from->parentWidget(); outer; outer = outer->parentWidget()) {
        const QPointF point = from->mapTo(outer, position);
        for (QObject *child : outer->children()) {
            const auto *tap = dynamic_cast<TapGesture *>(child);
            if (tap && tap->isEnabled() && (!tap->shouldReceive || tap->shouldReceive(point)))
                return call(tap->onTap, point);
        }
    }
}

} // namespace

Gesture::Gesture(QWidget *widget)
    : QObject(widget)
{
    // The first gesture to be made installs the event filter, without which no gesture would be
    // fed.
    GestureDispatcher::shared();
}

QWidget *Gesture::widget() const
{
    // The constructor takes only a widget as parent, and the cast relies on the parent staying
    // one.
    return static_cast<QWidget *>(parent());
}

void Gesture::shield(QWidget *widget)
{
    widget->setProperty(GestureDispatcher::shieldProperty, true);
}

void Gesture::claim()
{
    GestureDispatcher::shared().award(this);
}

TapGesture::TapGesture(QWidget *widget, PointHandler handler)
    : Gesture(widget)
    , onTap(std::move(handler))
{
    m_singleTapDelay.setSingleShot(true);
    m_singleTapDelay.setInterval(doubleTapMs);
    m_singleTapDelay.callOnTimeout(this, [this, widget] {
        if (onTap)
            call(onTap, m_position);
        else
            passTapOutward(widget, m_position);
    });
}

bool TapGesture::pressed(const Touch &touch)
{
    if (touch.isOnButton || touch.button != Qt::LeftButton)
        return false;
    m_position = touch.position;
    setDown(true);
    return true;
}

void TapGesture::moved(const Touch &touch)
{
    // A translation of (5, 6) is about 7.8 long and still a tap; (6, 6) is about 8.5 and ends it,
    // even if the pointer comes back, as only a press sets the state again.
    if (lengthOf(touch.translation) > slop)
        setDown(false);
}

void TapGesture::released(const Touch &)
{
    if (!m_isDown)
        return;
    setDown(false);
    // A claim during the release makes the dispatcher swallow it, so the pressed widget sees no
    // click.
    if (!sharesPress)
        claim();
    // The delay runs from release to release: a second tap that ends 180 ms after the first finds
    // it active and counts as a double tap, while one that ends after 300 ms starts a new wait.
    if (!onDoubleTap) {
        call(onTap, m_position);
    } else if (m_singleTapDelay.isActive()) {
        m_singleTapDelay.stop();
        call(onDoubleTap, m_position);
    } else {
        m_singleTapDelay.start();
    }
}

void TapGesture::cancelled()
{
    setDown(false);
}

void TapGesture::setDown(bool down)
{
    // Reports changes only, so a tap that wandered off and is then cancelled does not report its
    // end twice.
    if (std::exchange(m_isDown, down) != down)
        call(onDownChanged, down, m_position);
}

LongPressGesture::LongPressGesture(QWidget *widget, PointHandler handler)
    : Gesture(widget)
    , onBegan(std::move(handler))
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(longPressMs);
    m_hold.callOnTimeout(this, [this] { begin(); });
}

void LongPressGesture::setMinimumDuration(int milliseconds)
{
    m_hold.setInterval(milliseconds);
}

bool LongPressGesture::pressed(const Touch &touch)
{
    m_position = touch.position;
    // The right button begins at once, the left after the hold. Any other button joins the press
    // but never begins.
    if (touch.button == Qt::RightButton)
        begin();
    else if (touch.button == Qt::LeftButton)
        m_hold.start();
    return true;
}

void LongPressGesture::moved(const Touch &touch)
{
    m_position = touch.position;
    // Before the gesture has begun, wandering too far stops the timer for the rest of the press.
    if (m_isActive)
        call(onMoved, m_position);
    else if (lengthOf(touch.translation) > slop)
        m_hold.stop();
}

void LongPressGesture::released(const Touch &touch)
{
    m_position = touch.position;
    cancelled();
}

void LongPressGesture::cancelled()
{
    m_hold.stop();
    // The flag falls before the call, so one onBegan leads to at most one onEnded.
    if (std::exchange(m_isActive, false))
        call(onEnded, m_position);
}

void LongPressGesture::begin()
{
    claim();
    // Set before the handler runs, so isActive() already holds within onBegan.
    m_isActive = true;
    call(onBegan, m_position);
}

PanGesture::PanGesture(QWidget *widget, Qt::Orientations axes)
    : Gesture(widget)
    , m_axes(axes)
{}

bool PanGesture::pressed(const Touch &touch)
{
    if (touch.button != Qt::LeftButton)
        return false;
    m_phase = Phase::Possible;
    m_recent = {touch};
    return true;
}

void PanGesture::moved(const Touch &touch)
{
    track(touch);
    // onBegan may delete this gesture, after which its members must not be touched.
    const QPointer<PanGesture> alive(this);
    if (m_phase == Phase::Possible && lengthOf(touch.translation) > slop)
        beginIfWanted();
    if (alive && isActive())
        call(onChanged, m_pan);
}

void PanGesture::released(const Touch &touch)
{
    track(touch);
    if (std::exchange(m_phase, Phase::Idle) == Phase::Active)
        call(onEnded, m_pan);
}

void PanGesture::cancelled()
{
    // A drag that is cut off reports its end with no speed, whatever its last move was.
    m_pan.velocity = {};
    if (std::exchange(m_phase, Phase::Idle) == Phase::Active)
        call(onEnded, m_pan);
}

void PanGesture::track(const Touch &touch)
{
    m_recent.append(touch);
    // Adding on the old side keeps the unsigned timestamps from wrapping below zero. The newest
    // touch always stays, so first() has something to return.
    m_recent.removeIf(
        [&](const Touch &old) { return old.timestamp + velocityWindowMs < touch.timestamp; });

    const Touch &oldest = m_recent.first();
    // Take touches at 1000, 1050 and 1120 ms with x at 0, 10 and 40: the first drops out, and 30 /
    // 0.07 s gives about 429 points per second. After a rest longer than the window only the
    // newest touch is left, which makes 0 seconds and no velocity.
    const double seconds = (double(touch.timestamp) - double(oldest.timestamp)) / 1000;
    m_pan = {touch.position, touch.translation,
             seconds > 0 ? (touch.translation - oldest.translation) / seconds : QPointF()};
}

void PanGesture::beginIfWanted()
{
    // An exact diagonal counts as vertical.
    const bool isSideways = std::abs(m_pan.translation.x()) > std::abs(m_pan.translation.y());
    const bool isAlongAxis = m_axes.testFlag(isSideways ? Qt::Horizontal : Qt::Vertical);
    if (!isAlongAxis || (shouldBegin && !shouldBegin(m_pan))) {
        // Idle lasts until the next press, so a drag that set out the wrong way is not considered
        // again when it turns.
        m_phase = Phase::Idle;
        return;
    }
    claim();
    m_phase = Phase::Active;
    call(onBegan, m_pan);
}

PinchGesture::PinchGesture(QWidget *widget, Handler handler)
    : Gesture(widget)
    , m_onPinch(std::move(handler))
{}

bool PinchGesture::pinched(double factor, QPointF centre)
{
    call(m_onPinch, factor, centre);
    // Taken even without a handler, so no gesture further out sees this pinch.
    return true;
}

} // namespace ql
