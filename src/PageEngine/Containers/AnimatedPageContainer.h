#pragma once

#include "PageEngine/Containers/SinglePageContainer.h"
#include "Platform/Ui/Animator.h"

namespace ql {

struct Pan;

/// How far a turn has come. It is told the same way in both directions, so a turn backward is a
/// turn forward played in reverse.
struct TurnPose
{
    /// 0 shows the earlier of the two pages, 1 the later.
    qreal progress = 0;
    /// For a page that bends: the height at which its edge is held, and how far that point is
    /// pulled down.
    qreal gripY = 0;
    qreal pullY = 0;
};

/// The course of a horizontal page turn, by drag or on request. While it runs a canvas covers the
/// pages and shows their cached pictures, which a subclass arranges.
class AnimatedPageContainer : public SinglePageContainer
{
public:
    void setViewController(BookPageVC *page) override;
    void appendViewController(BookPageVC *page) override;
    void insertViewController(BookPageVC *page) override;
    QList<BookPageVC *> viewControllers() const override;

    /// Refused during a turn by drag. A requested turn that still runs is cut short.
    bool turnPage(TurnDirection direction) override;
    bool isTurning() const override { return m_turn.has_value(); }

protected:
    struct Manner
    {
        int turnMs;
        /// After a drag.
        int completeMs;
        int fallBackMs;
        /// Whether a new drag may cut short a page that is still moving.
        bool isInterruptible;
    };

    AnimatedPageContainer(Manner manner, QWidget *parent);

    /// Covers the whole container. The pictures are as large as it is.
    virtual void paintTurn(QPainter &painter, const QImage &earlier, const QImage &later,
                           const TurnPose &pose) = 0;

    /// By default the page moves as far as the pointer, and its way is the container's width.
    virtual TurnPose poseForDrag(TurnDirection direction, const Pan &pan) const;
    virtual TurnPose poseOnRequest(qreal progress) const { return {progress}; }
    virtual qreal travel() const { return width(); }

    /// Whether a released page goes on. Both values count in the direction of the turn.
    virtual bool completesTurn(qreal distance, qreal speed) const;

    void resizeEvent(QResizeEvent *event) override;

private:
    class Canvas;

    struct Turn
    {
        TurnDirection direction;
        BookPageVC *previous;
        bool isFromPan;
        TurnPose pose;
    };

    bool isPanTurnRunning() const { return m_turn && m_turn->isFromPan; }
    void turnOnRequest(BookPageVC *page, TurnDirection direction);
    void beginTurn(BookPageVC *page, TurnDirection direction, bool isFromPan);
    void setPose(const TurnPose &pose);
    void endTurn(bool completed);
    void paintCanvas(QPainter &painter);

    void panBegan(const Pan &pan);
    void panChanged(const Pan &pan);
    void panEnded(const Pan &pan);

    Manner m_manner;
    Canvas *m_canvas;
    std::optional<Turn> m_turn;
    bool m_isDragging = false;
    Animator m_animator;
};

} // namespace ql
