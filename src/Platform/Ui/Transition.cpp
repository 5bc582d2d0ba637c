/*
 * Animates two sibling widgets from one progress value, turned into the share by which the upper
 * one covers the lower. run() lays a Shield over both, and each step places the widgets and then
 * redraws the shade around the upper one's new position. At the end the shield goes, the lower
 * widget returns to its origin and the caller's completion runs.
 */
#include "Platform/Ui/Transition.h"

#include "Platform/Ui/Look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace ql {

namespace {

constexpr int slideMs = 320;
constexpr int fadeMs = 180;
constexpr double parallax = 0.3;
constexpr double deepestShade = 0.14;
constexpr int shadowWidth = 14;

/// Lies over both screens: it takes the pointer, and shades what shows of the lower one.
class Shield : public QWidget
{
public:
    explicit Shield(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_NoMousePropagation);
    }

    void shadeAround(const QRect &upper, double cover)
    {
        m_upper = upper;
        m_cover = cover;
        setGeometry(parentWidget()->rect());
        update();
    }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The upper screen is cut out, so the shade falls on the lower one alone. In a fade the
        // upper one fills the parent and nothing is shaded.
        painter.setClipRegion(QRegion(rect()) - m_upper);
        painter.fillRect(rect(), Look::withAlpha(Qt::black, deepestShade * m_cover));

        QLinearGradient shadow(m_upper.left() - shadowWidth, 0, m_upper.left(), 0);
        shadow.setColorAt(0, Qt::transparent);
        shadow.setColorAt(1, Look::withAlpha(Qt::black, deepestShade * m_cover));
        painter.fillRect(m_upper.left() - shadowWidth, 0, shadowWidth, height(), shadow);
    }

    QRect m_upper;
    double m_cover = 0;
};

/// Places both screens for the moment at which the upper one has come in by `cover`, 0 to 1.
void place(Transition::Style style, double cover, QWidget *upper, QWidget *lower)
{
    const QSize size = upper->parentWidget()->size();
    if (style == Transition::Style::SlideFromRight) {
        // At a width of 400 and a cover of 0.25 the upper screen is at x = 300 and the lower one
        // at -30.
        upper->move(qRound(size.width() * (1 - cover)), 0);
        if (lower)
            lower->move(-qRound(size.width() * parallax * cover), 0);
    } else if (style == Transition::Style::SlideFromBottom) {
        upper->move(0, qRound(size.height() * (1 - cover)));
    } else if (style == Transition::Style::Fade) {
        setOpacity(upper, cover);
    }
}

} // namespace

void Transition::run(Style style, Direction direction, QWidget *upper, QWidget *lower,
                     Animator::Done done)
{
    const QPointer<Shield> shield = new Shield(upper->parentWidget());
    shield->show();
    upper->stackUnder(shield);
    if (lower)
        lower->stackUnder(upper);

    const auto step = [=, upper = QPointer(upper), lower = QPointer(lower)](double progress) {
        if (!upper || !shield)
            return;
        const double cover = direction == Direction::In ? progress : 1 - progress;
        place(style, cover, upper, lower);
        shield->shadeAround(upper->geometry(), cover);
    };
    const auto end = [shield, lower = QPointer(lower), done = std::move(done)] {
        delete shield;
        // A finished slide from the right leaves it 30% of the width to the left.
        if (lower)
            lower->move(0, 0);
        // Last, since the completion may start another transition, with a shield of its own.
        done();
    };
    const int duration = style == Style::None ? 0 : style == Style::Fade ? fadeMs : slideMs;
    m_animator.run(duration, step, end);
}

void Transition::finish()
{
    // Finishing runs the completion, which may have started the next transition.
    while (m_animator.isRunning())
        m_animator.finish();
}

} // namespace ql
