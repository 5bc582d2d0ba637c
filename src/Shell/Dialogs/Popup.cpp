/*
 * Puts a content widget over a dimmed backdrop and animates it in and out. m_presence goes to 1 at
 * rest and to 0 when away, and the backdrop's darkness and the content's opacity or position are
 * computed from it. The constructor starts the way in, which ends in cameIn(); close() starts the
 * way out, which ends in remove(). place() runs on animation steps, on resize, on layout requests
 * and when the inset changes.
 */
#include "Shell/Dialogs/Popup.h"

#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/PressSettle.h"

#include <QEvent>
#include <QPainter>

#include <utility>

namespace ql {

namespace {

/// Where an extent starts along one axis, given the two bits that name the axis's ends.
int align(int extent, int room, unsigned alignment, unsigned nearBit, unsigned farBit)
{
    // Both bits centre the extent and the far bit alone puts it at the far end: 280 in a room of
    // 1000 starts at 360 or at 720. Without the far bit it starts at 0.
    if (!(alignment & farBit))
        return 0;
    return alignment & nearBit ? (room - extent) / 2 : room - extent;
}

// Moves the rectangle just past one edge of the window and leaves the other axis alone. A side
// other than top, leading or trailing counts as the bottom.
QRect pushedOutside(QRect place, const QRect &window, ViewUtilsDirection side)
{
    if (side == ViewUtilsDirectionTop)
        place.moveTop(-place.height());
    else if (side == ViewUtilsDirectionLeading)
        place.moveLeft(-place.width());
    else if (side == ViewUtilsDirectionTrailing)
        place.moveLeft(window.width());
    else
        place.moveTop(window.height());
    return place;
}

} // namespace

Popup::Popup(QWidget *view, const Options &options)
    : Overlay(options.level)
    , m_view(view)
    , m_options(options)
{
    view->setParent(this);
    Gesture::shield(view);
    // onMaskTap is looked up when the tap comes, so it can be set after construction.
    new TapGesture(this, [this](QPointF) {
        if (onMaskTap)
            onMaskTap();
    });
    if (options.holdsPressesUntilShown)
        holdPresses(true);
    if (options.spends) {
        m_spendingSettle = new PressSettle(options.spends, Look::cardRadius);
        m_spendingSettle->setPriceShown(true);
    }
    animateTo(1, options.durationMs, [this] { cameIn(); });
    view->show();
}

void Popup::cameIn()
{
    holdPresses(false);
    if (m_spendingSettle)
        m_spendingSettle->setShown(true);
}

void Popup::close(Animated animated, std::optional<ViewUtilsDirection> side)
{
    // A second call does nothing; it does not even change the side.
    if (std::exchange(m_isClosing, true))
        return;
    if (side)
        m_options.side = side;
    letInputThrough();
    animateTo(0, animated == Animated::Yes ? m_options.durationMs : 0, [this] { remove(); });
}

void Popup::setBottomInset(int inset)
{
    m_bottomInset = inset;
    place();
}

void Popup::goBack()
{
    // onEscape comes first and onMaskTap stands in for it; with neither set, nothing happens.
    if (const std::function<void()> &handler = onEscape ? onEscape : onMaskTap)
        handler();
}

bool Popup::event(QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        place();
    return Overlay::event(event);
}

void Popup::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Look::withAlpha(Qt::black, m_options.dimming * m_presence));
}

void Popup::animateTo(double presence, int milliseconds, Animator::Done done)
{
    // from is the presence at the start of the run, so closing in mid-entry goes on from there
    // without a jump. A view with a side slides; one without stays in place and fades.
    const auto step = [this, from = m_presence, presence](double progress) {
        m_presence = interpolate(from, presence, progress);
        if (m_view && !m_options.side)
            setOpacity(m_view, m_presence);
        place();
        update();
    };
    m_animator.run(milliseconds, step, std::move(done));
}

void Popup::place()
{
    if (!m_view)
        return;
    const QRect resting = restingPlace();
    // A sheet that rests at a top of 500 and is away at 800 stands at 650 when the presence is
    // 0.5.
    const QRect away = m_options.side ? pushedOutside(resting, rect(), *m_options.side) : resting;
    m_view->setGeometry(
        {interpolate(away.topLeft(), resting.topLeft(), m_presence), resting.size()});
}

QRect Popup::restingPlace() const
{
    // The inset shortens the room: a window 800 high with 300 covered leaves 500 to place the view
    // in.
    const QSize room(width(), height() - m_bottomInset);
    QSize size = m_view->sizeHint().isValid() ? m_view->sizeHint() : m_view->size();
    if (m_options.spansWidth)
        size.setWidth(room.width());
    // The minimum size is applied last, so it wins even over the room.
    const auto fit = [&](QSize wanted) {
        return wanted.boundedTo(room)
            .boundedTo(m_view->maximumSize())
            .expandedTo(m_view->minimumSize());
    };
    size = fit(size);
    // The height of wrapped text depends on its width, so the width is settled first and the new
    // height is fitted again.
    if (m_view->hasHeightForWidth())
        size = fit({size.width(), m_view->heightForWidth(size.width())});

    const unsigned alignment = m_options.alignment;
    return {{align(size.width(), room.width(), alignment, ViewUtilsDirectionLeading,
                   ViewUtilsDirectionTrailing),
             align(size.height(), room.height(), alignment, ViewUtilsDirectionTop,
                   ViewUtilsDirectionBottom)},
            size};
}

} // namespace ql
