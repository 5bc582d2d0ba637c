#include "Platform/Ui/PressSettle.h"

#include "Platform/Ui/GestureDispatcher.h"
#include "Platform/Ui/Look.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace ql {

namespace {

/// How far the veil washes the control out, and the part of the time at whose end it clears: the
/// control looks ready only when it is.
constexpr double washed = 0.55;
constexpr double clearsFrom = 0.85;

} // namespace

/// Lies over the control, in the colour of what is behind it, and takes its presses.
class PressSettle::Veil : public QWidget
{
public:
    Veil(QWidget *control, double cornerRadius, std::function<void()> pressed)
        : QWidget(control)
        , m_pressed(std::move(pressed))
        , m_cornerRadius(cornerRadius)
    {
        setProperty(GestureDispatcher::holdProperty, true);
        setGeometry(control->rect());
        raise();
        show();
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
    return false;
}

void PressSettle::hold()
{
    m_animator.cancel();
    if (!m_veil) {
        // Taps in a steady rhythm never reach the control: each one starts the time again.
        m_veil = new Veil(m_control, m_cornerRadius, [this] {
            hold();
            startIfReady();
        });
        // A finger already on the control has not seen what it would buy now.
        GestureDispatcher::shared().cancelPressOn(m_control);
    }
    m_veil->setCover(1);
}

void PressSettle::startIfReady()
{
    if (!m_veil || !m_isShown || !m_isPriced || m_animator.isRunning())
        return;
    const auto step = [this](double progress) {
        if (m_veil)
            m_veil->setCover(progress < clearsFrom ? 1 : (1 - progress) / (1 - clearsFrom));
    };
    m_animator.run(
        settleMs, step, [this] { delete m_veil; }, QEasingCurve::Linear);
}

} // namespace ql
