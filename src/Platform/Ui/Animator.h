#pragma once

#include <QEasingCurve>
#include <QVariantAnimation>

#include <functional>

class QWidget;

namespace ql {

/// Runs one animation at a time. Kept as a member, it ends with its owner.
class Animator : private QVariantAnimation
{
public:
    using Step = std::function<void(double progress)>;
    using Done = std::function<void()>;

    Animator() = default;
    ~Animator() override;

    /// Calls `step` with 0 at once and then on every frame up to 1, and `done` after that.
    /// An animation still running is cancelled. With no duration all of it happens in this call.
    void run(int milliseconds, Step step, Done done = {},
             const QEasingCurve &easing = QEasingCurve::OutCubic);

    /// Stops where it is, without calling `done`.
    void cancel();

    /// Jumps to the end and calls `done`.
    void finish();

    bool isRunning() const { return static_cast<bool>(m_step); }

    /// Whether anything in the process is moving; tests wait for the end of that.
    static bool isAnyRunning();

private:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(State newState, State oldState) override;

    Step m_step;
    Done m_done;
};

/// Changes the opacity of a widget with its children, starting from where it is.
void fadeTo(QWidget *widget, double opacity, int milliseconds, Animator::Done done = {});
void setOpacity(QWidget *widget, double opacity);

template<typename T>
T interpolate(const T &from, const T &to, double progress)
{
    return static_cast<T>(from + (to - from) * progress);
}

QRectF interpolate(const QRectF &from, const QRectF &to, double progress);
QColor interpolate(const QColor &from, const QColor &to, double progress);

} // namespace ql
