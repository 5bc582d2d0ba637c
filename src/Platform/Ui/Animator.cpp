/*
 * Drives a step function from 0 to 1 over time and builds widget fades on it. An animation counts
 * as running while m_step is set, and runningCount follows that for the whole process. The fade's
 * animator lives in an effect attached to the widget, so a later fade finds the same one and takes
 * over from it.
 */
#include "Platform/Ui/Animator.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <utility>

namespace ql {

namespace {

int runningCount = 0;

class Fader : public QGraphicsOpacityEffect
{
public:
    static Fader &of(QWidget *widget)
    {
        auto *fader = dynamic_cast<Fader *>(widget->graphicsEffect());
        if (!fader) {
            fader = new Fader;
            fader->apply(1);
            widget->setGraphicsEffect(fader);
        }
        return *fader;
    }

    void apply(double value)
    {
        setOpacity(value);
        // An enabled effect paints through an extra buffer.
        setEnabled(value < 1);
    }

    Animator animator;
};

} // namespace

Animator::~Animator()
{
    cancel();
}

void Animator::run(int milliseconds, Step step, Done done, const QEasingCurve &easing)
{
    cancel();
    setStartValue(0.0);
    setEndValue(1.0);
    setEasingCurve(easing);
    setDuration(std::max(milliseconds, 0));

    ++runningCount;
    m_step = std::move(step);
    m_done = std::move(done);
    if (milliseconds <= 0) {
        finish();
        return;
    }
    updateCurrentValue(0.0);
    start();
}

void Animator::cancel()
{
    // The count falls only if a step was set, so cancelling twice lowers it once.
    if (std::exchange(m_step, {}))
        --runningCount;
    m_done = {};
    // Stopping leads through updateState() to finish(), which must find m_step empty by now, or a
    // cancelled animation would call done.
    stop();
}

void Animator::finish()
{
    if (!isRunning())
        return;
    // Copied because cancel() clears both members, and called after it so that done can start a
    // new run on this animator.
    const Step step = m_step;
    const Done done = m_done;
    cancel();
    step(1);
    if (done)
        done();
}

bool Animator::isAnyRunning()
{
    return runningCount > 0;
}

void Animator::updateCurrentValue(const QVariant &value)
{
    // A copy, since the step may cancel its own animation.
    if (const Step step = m_step)
        step(value.toDouble());
}

void Animator::updateState(State newState, State)
{
    // When the time runs out m_step is still set, so finish() delivers the last step and done.
    if (newState == Stopped)
        finish();
}

void fadeTo(QWidget *widget, double opacity, int milliseconds, Animator::Done done)
{
    Fader &fader = Fader::of(widget);
    // The start is the opacity of this moment: a fade to 0 that interrupts another at 0.4 begins
    // there and is at 0.2 when progress is 0.5.
    const auto step = [&fader, from = fader.opacity(), opacity](double progress) {
        fader.apply(interpolate(from, opacity, progress));
    };
    fader.animator.run(milliseconds, step, std::move(done));
}

void setOpacity(QWidget *widget, double opacity)
{
    fadeTo(widget, opacity, 0);
}

QRectF interpolate(const QRectF &from, const QRectF &to, double progress)
{
    return {interpolate(from.topLeft(), to.topLeft(), progress),
            interpolate(from.bottomRight(), to.bottomRight(), progress)};
}

QColor interpolate(const QColor &from, const QColor &to, double progress)
{
    // Channels are whole numbers and lose their fraction: from 0 to 255 at 0.5 gives 127.
    return {interpolate(from.red(), to.red(), progress),
            interpolate(from.green(), to.green(), progress),
            interpolate(from.blue(), to.blue(), progress),
            interpolate(from.alpha(), to.alpha(), progress)};
}

} // namespace ql
