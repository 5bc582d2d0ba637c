#include "PageEngine/Containers/AnimatedPageContainer.h"

#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Ui/Gestures.h"

#include <QPainter>

#include <algorithm>

namespace ql {

namespace {

qreal progressAtEnd(TurnDirection direction)
{
    return direction == TurnDirection::Forward ? 1 : 0;
}

} // namespace

/// Being opaque, it spares the pages under it from painting.
class AnimatedPageContainer::Canvas : public QWidget
{
public:
    explicit Canvas(AnimatedPageContainer *container)
        : QWidget(container)
        , m_container(container)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_container->paintCanvas(painter);
    }

    AnimatedPageContainer *m_container;
};

AnimatedPageContainer::AnimatedPageContainer(Manner manner, QWidget *parent)
    : SinglePageContainer(parent)
    , m_manner(manner)
    , m_canvas(new Canvas(this))
{
    auto *panGesture = new PanGesture(this, Qt::Horizontal);
    panGesture->shouldReceive = [this](QPointF) { return m_manner.isInterruptible || !m_turn; };
    panGesture->onBegan = [this](const Pan &pan) { panBegan(pan); };
    panGesture->onChanged = [this](const Pan &pan) { panChanged(pan); };
    panGesture->onEnded = [this](const Pan &pan) { panEnded(pan); };
}

void AnimatedPageContainer::setViewController(BookPageVC *page)
{
    if (m_turn)
        endTurn(page != m_turn->previous);
    SinglePageContainer::setViewController(page);
}

void AnimatedPageContainer::appendViewController(BookPageVC *page)
{
    turnOnRequest(page, TurnDirection::Forward);
}

void AnimatedPageContainer::insertViewController(BookPageVC *page)
{
    turnOnRequest(page, TurnDirection::Backward);
}

QList<BookPageVC *> AnimatedPageContainer::viewControllers() const
{
    QList<BookPageVC *> pages = SinglePageContainer::viewControllers();
    if (m_turn)
        pages.append(m_turn->previous);
    return pages;
}

bool AnimatedPageContainer::turnPage(TurnDirection direction)
{
    return !isPanTurnRunning() && SinglePageContainer::turnPage(direction);
}

void AnimatedPageContainer::turnOnRequest(BookPageVC *page, TurnDirection direction)
{
    if (isPanTurnRunning()) {
        discard(page);
        return;
    }
    if (!currentViewController()) {
        setViewController(page);
        return;
    }

    m_animator.finish();
    beginTurn(page, direction, false);
    const auto step = [this, end = progressAtEnd(direction)](double progress) {
        setPose(poseOnRequest(interpolate(1 - end, end, progress)));
    };
    // Quick off the mark, so that the page answers the tap at once, and soft at the end.
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment({0.25, 0.15}, {0.35, 1}, {1, 1});
    m_animator.run(
        m_manner.turnMs, step, [this] { endTurn(true); }, easing);
}

void AnimatedPageContainer::beginTurn(BookPageVC *page, TurnDirection direction, bool isFromPan)
{
    m_turn = {direction, exchangeCurrent(page), isFromPan, {1 - progressAtEnd(direction)}};
    for (BookPageVC *each : viewControllers()) {
        // Drawn now, so that no frame of the turn has to wait for it.
        each->picture();
        connect(each, &BookPageVC::changed, m_canvas, qOverload<>(&QWidget::update),
                Qt::UniqueConnection);
    }
    m_canvas->setGeometry(rect());
    m_canvas->raise();
    m_canvas->show();
    emit currentPageChanged();
}

void AnimatedPageContainer::setPose(const TurnPose &pose)
{
    m_turn->pose = pose;
    m_canvas->update();
}

void AnimatedPageContainer::endTurn(bool completed)
{
    m_animator.cancel();
    m_isDragging = false;
    BookPageVC *previous = std::exchange(m_turn, std::nullopt)->previous;
    discard(completed ? previous : exchangeCurrent(previous));
    m_canvas->hide();
    if (!completed)
        emit currentPageChanged();
    emit didFinishAnimating(completed);
}

void AnimatedPageContainer::paintCanvas(QPainter &painter)
{
    if (!m_turn)
        return;
    QImage earlier = m_turn->previous->picture();
    QImage later = currentViewController()->picture();
    if (m_turn->direction == TurnDirection::Backward)
        earlier.swap(later);
    paintTurn(painter, earlier, later, m_turn->pose);
}

void AnimatedPageContainer::resizeEvent(QResizeEvent *event)
{
    SinglePageContainer::resizeEvent(event);
    m_canvas->setGeometry(rect());
}

TurnPose AnimatedPageContainer::poseForDrag(TurnDirection direction, const Pan &pan) const
{
    const qreal start = 1 - progressAtEnd(direction);
    return {std::clamp(start - pan.translation.x() / travel(), 0.0, 1.0)};
}

bool AnimatedPageContainer::completesTurn(qreal distance, qreal speed) const
{
    constexpr qreal farEnough = 80;
    constexpr qreal shortestFlick = 44;
    constexpr qreal flickSpeed = 300;
    if (speed < -flickSpeed)
        return false;
    return distance > (speed > flickSpeed ? shortestFlick : farEnough);
}

void AnimatedPageContainer::panBegan(const Pan &pan)
{
    m_animator.finish();
    const auto direction =
        pan.translation.x() < 0 ? TurnDirection::Forward : TurnDirection::Backward;
    BookPageVC *page = neighbourOf(currentViewController(), direction);
    if (!page)
        return;
    beginTurn(page, direction, true);
    m_isDragging = true;
    announce(page);
}

void AnimatedPageContainer::panChanged(const Pan &pan)
{
    if (m_isDragging)
        setPose(poseForDrag(m_turn->direction, pan));
}

void AnimatedPageContainer::panEnded(const Pan &pan)
{
    if (!std::exchange(m_isDragging, false))
        return;
    const qreal sign = m_turn->direction == TurnDirection::Forward ? -1 : 1;
    const bool completes = completesTurn(sign * pan.translation.x(), sign * pan.velocity.x());
    const qreal end = progressAtEnd(m_turn->direction);

    const auto step = [this, from = m_turn->pose, to = completes ? end : 1 - end](double progress) {
        setPose(
            {interpolate(from.progress, to, progress), from.gripY, from.pullY * (1 - progress)});
    };
    m_animator.run(
        completes ? m_manner.completeMs : m_manner.fallBackMs, step,
        [this, completes] { endTurn(completes); }, QEasingCurve::OutQuad);
}

} // namespace ql
