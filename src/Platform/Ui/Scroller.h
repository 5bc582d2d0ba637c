#pragma once

#include "Platform/Ui/Animator.h"

#include <QObject>
#include <QPointF>

#include <functional>

class QAbstractScrollArea;
class QWheelEvent;

namespace ql {

class PanGesture;

/// Makes a scroll area feel like a phone's: no frame or bars, dragging with momentum, a gliding
/// wheel, and a thin indicator that can be grabbed. It belongs to the area, whose scroll bars still
/// hold the position and the range, in pixels.
class Scroller : public QObject
{
public:
    explicit Scroller(QAbstractScrollArea *area, Qt::Orientations axes = Qt::Vertical);

    /// How content coasts after a flick: how long, how it slows down, and how far.
    static constexpr int coastMs = 1300;
    static constexpr QEasingCurve::Type coastEasing = QEasingCurve::OutQuart;
    static QPointF coastingDistance(QPointF velocity);

    void glideTo(QPoint position, int milliseconds = 250);
    void stop();

    /// Whether it is coasting after a flick; a tap then only stops it.
    bool isCoasting() const { return m_isCoasting && m_animator.isRunning(); }

    PanGesture *panGesture() const { return m_pan; }

    /// Leaves the area without its indicator, for good.
    void removeIndicator();

    /// How far a drag has gone past the top (positive) or the bottom (negative).
    std::function<void(double distance)> onPull;

    /// The end of a drag, with its last such distance.
    std::function<void(double distance)> onPullEnded;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool scrollByWheel(const QWheelEvent &event);
    void dragTo(QPointF wanted);
    void coast(QPointF velocity);
    QPoint position() const;
    QPoint bounded(QPointF position) const;
    void setPosition(QPointF position);

    QAbstractScrollArea *m_area;
    Qt::Orientations m_axes;
    PanGesture *m_pan;
    QWidget *m_indicator = nullptr;
    Animator m_animator;
    QPoint m_dragStart;
    QPoint m_target;
    double m_pull = 0;
    bool m_isCoasting = false;
};

} // namespace ql
