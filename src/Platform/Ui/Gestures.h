#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

class QWidget;

namespace ql {

/// Recognises one gesture of the mouse or a finger on a widget or any of its children, and belongs
/// to that widget. Of the gestures under a press the innermost that recognises it wins; the others,
/// and the pressed widget itself, then hear no more of it. Text inputs and sliders keep their
/// presses. Positions are in the widget's coordinates.
class Gesture : public QObject
{
public:
    using PointHandler = std::function<void(QPointF position)>;

    QWidget *widget() const;
    void setEnabled(bool enabled) { m_isEnabled = enabled; }
    bool isEnabled() const { return m_isEnabled; }

    /// Keeps presses on this widget from the gestures of the widgets around it.
    static void shield(QWidget *widget);

    /// Asked at each press; without it every press counts.
    std::function<bool(QPointF position)> shouldReceive;

protected:
    /// How far a press may wander and still be a tap.
    static constexpr double slop = 8;

    struct Touch
    {
        QPointF position;
        /// Since the press, and unaffected by any move of the widget.
        QPointF translation;
        quint64 timestamp = 0;
        Qt::MouseButton button = Qt::LeftButton;
        bool isOnButton = false;
    };

    explicit Gesture(QWidget *widget);

    /// False if the gesture wants nothing to do with this press.
    virtual bool pressed(const Touch &) { return false; }
    virtual void moved(const Touch &) {}
    virtual void released(const Touch &) {}

    /// Another gesture has won, or the press was lost.
    virtual void cancelled() {}

    /// False if the gesture takes no pinches.
    virtual bool pinched(double, QPointF) { return false; }

    /// Takes the press for this gesture alone.
    void claim();

private:
    friend class GestureDispatcher;

    bool m_isEnabled = true;
};

/// A tap anywhere but on a button.
class TapGesture : public Gesture
{
public:
    explicit TapGesture(QWidget *widget, PointHandler handler = {});

    PointHandler onTap;

    /// When set, a single tap is reported only once no second one can follow; without
    /// `onTap` it then goes to the tap of a widget around this one.
    PointHandler onDoubleTap;

    /// The pressed widget gets the click too, as a web page must for its links.
    bool sharesPress = false;

    /// For a pressed look: true at the press, false once it has ended or become something else.
    std::function<void(bool isDown, QPointF position)> onDownChanged;

private:
    bool pressed(const Touch &touch) override;
    void moved(const Touch &touch) override;
    void released(const Touch &touch) override;
    void cancelled() override;
    void setDown(bool down);

    QTimer m_singleTapDelay;
    QPointF m_position;
    bool m_isDown = false;
};

/// A press that is held still, or a press of the right button, and the drag that may follow.
class LongPressGesture : public Gesture
{
public:
    explicit LongPressGesture(QWidget *widget, PointHandler handler = {});

    void setMinimumDuration(int milliseconds);
    bool isActive() const { return m_isActive; }

    PointHandler onBegan;
    PointHandler onMoved;
    PointHandler onEnded;

private:
    bool pressed(const Touch &touch) override;
    void moved(const Touch &touch) override;
    void released(const Touch &touch) override;
    void cancelled() override;
    void begin();

    QTimer m_hold;
    QPointF m_position;
    bool m_isActive = false;
};

struct Pan
{
    QPointF position;
    QPointF translation;
    /// In points per second; zero if the pointer has come to rest.
    QPointF velocity;

    QPointF start() const { return position - translation; }
};

/// A drag that sets out along one of the given axes.
class PanGesture : public Gesture
{
public:
    using Handler = std::function<void(const Pan &)>;

    explicit PanGesture(QWidget *widget, Qt::Orientations axes = Qt::Horizontal | Qt::Vertical);

    bool isActive() const { return m_phase == Phase::Active; }

    std::function<bool(const Pan &)> shouldBegin;
    Handler onBegan;
    Handler onChanged;
    Handler onEnded;

private:
    enum class Phase { Idle, Possible, Active };

    bool pressed(const Touch &touch) override;
    void moved(const Touch &touch) override;
    void released(const Touch &touch) override;
    void cancelled() override;
    void track(const Touch &touch);
    void beginIfWanted();

    Qt::Orientations m_axes;
    Phase m_phase = Phase::Idle;
    QList<Touch> m_recent;
    Pan m_pan;
};

/// Two fingers on a screen or a touchpad, or the wheel with Ctrl held.
class PinchGesture : public Gesture
{
public:
    /// The factor is relative to the previous call.
    using Handler = std::function<void(double factor, QPointF centre)>;

    PinchGesture(QWidget *widget, Handler handler);

private:
    bool pinched(double factor, QPointF centre) override;

    Handler m_onPinch;
};

} // namespace ql
