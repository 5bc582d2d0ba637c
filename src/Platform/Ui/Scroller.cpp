/*
 * Scrolls a scroll area by drag, flick, wheel and a thumb that can be grabbed, all by setting the
 * values of the area's own scroll bars. The end of a drag hands its velocity to coast(), and wheel
 * notches go through glideTo(). Both run on the one animator, so m_isCoasting tells which motion
 * is under way and m_target where it will end. The thumb listens to the vertical bar and so
 * follows whatever moved the content.
 */
#include "Platform/Ui/Scroller.h"

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace ql {

namespace {

constexpr double pixelsPerWheelNotch = 96;
constexpr int wheelGlideMs = 180;
constexpr double slowestFlick = 120;
constexpr double fastestFlick = 7000;

/// A quartic ease-out sets off at four times its mean speed, which must be the flick's.
constexpr double coastSecondsAtFlickSpeed = Scroller::coastMs / 4000.0;

/// The thumb at the right edge. It shows while the content moves or the pointer is on it.
class ScrollIndicator : public QWidget
{
public:
    explicit ScrollIndicator(QAbstractScrollArea *area)
        : QWidget(area)
        , m_area(area)
        , m_bar(area->verticalScrollBar())
    {
        hide();
        Gesture::shield(this);
        m_linger.setSingleShot(true);
        m_linger.setInterval(lingerMs);
        m_linger.callOnTimeout(this, [this] { rest(); });
        connect(m_bar, &QScrollBar::valueChanged, this, [this] { follow(); });
        connect(m_bar, &QScrollBar::rangeChanged, this, &QWidget::hide);

        m_pan = new PanGesture(this, Qt::Vertical);
        m_pan->onBegan = [this](const Pan &) { m_grabbedAt = y(); };
        m_pan->onChanged = [this](const Pan &pan) {
            // With 600 pixels of travel and a range of 2400, a thumb grabbed at 300 and dragged
            // down by 60 gives 360 / 600 = 0.6, so the bar goes to 1440. The floor of 1 avoids
            // dividing by zero when the thumb is as high as the area.
            const double share = (m_grabbedAt + pan.translation.y()) / std::max(1, travel());
            m_bar->setValue(m_bar->minimum() + qRound(std::clamp(share, 0.0, 1.0) * range()));
        };
    }

private:
    static constexpr int lingerMs = 1100;
    static constexpr int grabWidth = 14;
    static constexpr int shortestThumb = 40;

    int range() const { return m_bar->maximum() - m_bar->minimum(); }
    int travel() const { return m_area->height() - height(); }

    void follow()
    {
        if (range() <= 0)
            return;
        const double shown = m_area->height();
        // The thumb is to the area as the area is to the whole content: 800 pixels shown and a
        // range of 2400 give 800 * 800 / 3200 = 200.
        resize(grabWidth, std::max(shortestThumb, qRound(shown * shown / (shown + range()))));
        const double share = double(m_bar->value() - m_bar->minimum()) / range();
        // travel() depends on the new height, so the resize has to come first.
        move(m_area->width() - grabWidth, qRound(travel() * share));
        show();
        raise();
        m_linger.start();
    }

    void rest()
    {
        if (underMouse() || m_pan->isActive())
            m_linger.start();
        else
            hide();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Look::fillRounded(painter, QRectF(width() - 6, 3, 3, height() - 6), 1.5,
                          Look::withAlpha(Qt::gray, 0.7));
    }

    QAbstractScrollArea *m_area;
    QScrollBar *m_bar;
    PanGesture *m_pan = nullptr;
    QTimer m_linger;
    int m_grabbedAt = 0;
};

/// Takes the press that lands on coasting content, unless it turns into a new drag.
class Brake : public Gesture
{
public:
    Brake(QWidget *viewport, Scroller *scroller)
        : Gesture(viewport)
        , m_scroller(scroller)
    {}

private:
    bool pressed(const Touch &) override
    {
        // Asked before stop(), after which isCoasting() is false.
        const bool wasCoasting = m_scroller->isCoasting();
        if (wasCoasting)
            m_scroller->stop();
        return wasCoasting;
    }

    void released(const Touch &) override { claim(); }

    Scroller *m_scroller;
};

} // namespace

void Scroller::removeIndicator()
{
    delete std::exchange(m_indicator, nullptr);
}

Scroller::Scroller(QAbstractScrollArea *area, Qt::Orientations axes)
    : QObject(area)
    , m_area(area)
    , m_axes(axes)
    , m_pan(new PanGesture(area->viewport(), axes))
{
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->installEventFilter(this);
    new Brake(area->viewport(), this);
    if (axes.testFlag(Qt::Vertical))
        m_indicator = new ScrollIndicator(area);

    m_pan->onBegan = [this](const Pan &) {
        stop();
        m_dragStart = position();
    };
    m_pan->onChanged = [this](const Pan &pan) { dragTo(m_dragStart - pan.translation); };
    m_pan->onEnded = [this](const Pan &pan) {
        coast(-pan.velocity);
        if (onPullEnded)
            onPullEnded(std::exchange(m_pull, 0));
    };
}

QPointF Scroller::coastingDistance(QPointF velocity)
{
    const double speed = QLineF({}, velocity).length();
    if (speed < slowestFlick)
        return {};
    // Too fast a flick keeps its direction and is cut in length: 14000 pixels per second is halved
    // to 7000. One of 2000 goes 2000 * 0.325 = 650 pixels.
    return velocity * std::min(1.0, fastestFlick / speed) * coastSecondsAtFlickSpeed;
}

void Scroller::glideTo(QPoint position, int milliseconds)
{
    m_isCoasting = false;
    m_target = bounded(position);
    m_animator.run(milliseconds, [this, from = QPointF(this->position())](double progress) {
        setPosition(interpolate(from, QPointF(m_target), progress));
    });
}

void Scroller::stop()
{
    // m_isCoasting may stay set, which is why isCoasting() also asks whether the animator runs.
    m_animator.cancel();
}

bool Scroller::eventFilter(QObject *, QEvent *event)
{
    return event->type() == QEvent::Wheel && scrollByWheel(*static_cast<QWheelEvent *>(event));
}

bool Scroller::scrollByWheel(const QWheelEvent &event)
{
    // A touchpad is smooth already.
    if (!event.pixelDelta().isNull()) {
        stop();
        setPosition(position() - event.pixelDelta());
        return true;
    }

    QPoint angle = event.angleDelta();
    // An ordinary wheel turns on the vertical axis; where content moves sideways only, that turn
    // is used for x.
    if (m_axes == Qt::Horizontal && angle.x() == 0)
        angle = angle.transposed();
    // Quick notches add up from where the glide is heading: two of 96 pixels from 0 aim at 192,
    // even if the content has only reached 40. The target of a coast can be far off, so a notch
    // then counts from the present position.
    const QPoint from = m_animator.isRunning() && !m_isCoasting ? m_target : position();
    glideTo(from - angle * pixelsPerWheelNotch / QWheelEvent::DefaultDeltasPerStep, wheelGlideMs);
    return true;
}

void Scroller::dragTo(QPointF wanted)
{
    setPosition(wanted);
    // Wanted -50 with a minimum of 0 gives 0 - (-50) = 50; wanted 2430 with a maximum of 2400
    // gives -30.
    m_pull = bounded(wanted).y() - qRound(wanted.y());
    if (onPull)
        onPull(m_pull);
}

void Scroller::coast(QPointF velocity)
{
    const QPointF from = position();
    const QPointF to = from + coastingDistance(velocity);
    m_isCoasting = true;
    m_target = bounded(to);
    // The curve runs to the unbounded end, so content meets the edge at the flick's speed instead
    // of easing into it: from 100 towards -550 it reaches 0 early, and stop() ends the run there.
    const auto step = [this, from, to](double progress) {
        setPosition(interpolate(from, to, progress));
        if (position() == m_target)
            stop();
    };
    if (position() != m_target)
        m_animator.run(coastMs, step, {}, coastEasing);
}

QPoint Scroller::position() const
{
    return {m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value()};
}

QPoint Scroller::bounded(QPointF position) const
{
    const auto along = [this](const QScrollBar *bar, double value) {
        // An axis that is not scrolled keeps its present value, whatever is asked.
        return m_axes.testFlag(bar->orientation())
                   ? std::clamp(qRound(value), bar->minimum(), bar->maximum())
                   : bar->value();
    };
    return {along(m_area->horizontalScrollBar(), position.x()),
            along(m_area->verticalScrollBar(), position.y())};
}

void Scroller::setPosition(QPointF position)
{
    const QPoint value = bounded(position);
    m_area->horizontalScrollBar()->setValue(value.x());
    m_area->verticalScrollBar()->setValue(value.y());
}

} // namespace ql
