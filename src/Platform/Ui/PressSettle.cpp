#include "Platform/Ui/PressSettle.h"

#include "Platform/Ui/GestureDispatcher.h"
#include "Platform/Ui/Look.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace ql {

namespace {

using std::chrono::steady_clock;

/// How far the veil washes the control out, and how long it takes to clear once the control
/// takes presses.
constexpr double washed = 0.55;
constexpr int clearMs = 150;

} // namespace

/// Lies over the control, in the colour of what is behind it, and takes its presses while it holds.
class PressSettle::Veil : public QWidget
{
public:
    Veil(QWidget *control, double cornerRadius, std::function<void()> pressed)
        : QWidget(control)
        , m_pressed(std::move(pressed))
        , m_cornerRadius(cornerRadius)
    {
        setHolding(true);
        setGeometry(control->rect());
        raise();
        show();
    }

    /// Not holding, it lets every press through to the control.
    void setHolding(bool holds)
    {
        setProperty(GestureDispatcher::holdProperty, holds);
        setAttribute(Qt::WA_TransparentForMouseEvents, !holds);
    }

    void setCover(double cover)
    {
        m_cover = cover;
        update();
    }

private:
    bool event(QEvent *event) override
    {
        if (event->type() != GestureDispatcher::heldPressEvent)
            return QWidget::event(event);
        m_pressed();
        return true;
    }

    void paintEvent(QPaintEvent *) override
    {
        const QWidget *behind = parentWidget()->parentWidget();
        const QColor wash = (behind ? behind : parentWidget())->palette().color(QPalette::Window);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Look::withAlpha(wash, washed * m_cover));
        painter.drawRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    }

    std::function<void()> m_pressed;
    double m_cornerRadius;
    double m_cover = 1;
};

PressSettle::PressSettle(QWidget *control, double cornerRadius)
    : QObject(control)
    , m_control(control)
    , m_cornerRadius(cornerRadius)
{
    control->installEventFilter(this);
    hold();
}

PressSettle::~PressSettle() = default;

void PressSettle::setShown(bool shown)
{
    m_isShown = shown;
    if (shown)
        startIfReady();
    else
        hold();
}

void PressSettle::setPriceShown(bool shown)
{
    m_isPriced = shown;
    hold();
    startIfReady();
}

bool PressSettle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && m_veil && event->type() == QEvent::Resize)
        m_veil->setGeometry(m_control->rect());
    // A key reaches the control, or a web page inside it, no sooner than a press.
    return m_isHoldingKeys && isKeyForTheControl(watched, event);
}

bool PressSettle::isKeyForTheControl(QObject *watched, const QEvent *event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    return widget && (widget == m_control || m_control->isAncestorOf(widget));
}

void PressSettle::hold()
{
    m_animator.cancel();
    m_state = State::Held;
    if (!m_veil) {
        m_veil =
            new Veil(m_control, m_cornerRadius, [this] { m_lastHeldPress = steady_clock::now(); });
        // A finger already on the control has not seen what it would buy now.
        GestureDispatcher::shared().cancelPressOn(m_control);
    }
    m_veil->setHolding(true);
    m_veil->setCover(1);
    if (!std::exchange(m_isHoldingKeys, true))
        qApp->installEventFilter(this);
}

void PressSettle::startIfReady()
{
    if (m_state != State::Held || !m_isShown || !m_isPriced)
        return;
    m_state = State::Settling;
    m_settlingSince = steady_clock::now();
    waitForQuiet();
}

PressSettle::Time PressSettle::readyFrom() const
{
    const auto settle = std::chrono::milliseconds(settleMs);
    Time from = m_settlingSince + settle;
    if (m_lastHeldPress)
        from = std::max(from, *m_lastHeldPress + settle);
    if (const std::optional<Time> quiet = GestureDispatcher::shared().rhythm().quietFrom())
        from = std::max(from, *quiet);
    return from;
}

void PressSettle::waitForQuiet()
{
    // Presses that came in the meantime have moved the end on: wait again for what is left.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(readyFrom() - steady_clock::now());
    if (left.count() <= 0) {
        clear();
        return;
    }
    m_animator.run(
        int(left.count()), [](double) {}, [this] { waitForQuiet(); }, QEasingCurve::Linear);
}

void PressSettle::clear()
{
    m_state = State::Clearing;
    if (std::exchange(m_isHoldingKeys, false))
        qApp->removeEventFilter(this);
    if (m_veil)
        m_veil->setHolding(false);
    const auto step = [this](double progress) {
        if (m_veil)
            m_veil->setCover(1 - progress);
    };
    m_animator.run(
        clearMs, step,
        [this] {
            m_state = State::Settled;
            delete m_veil;
        },
        QEasingCurve::Linear);
}

} // namespace ql
