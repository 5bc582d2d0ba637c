#pragma once

#include "Platform/Ui/Animator.h"

#include <QWidget>

#include <functional>

namespace ql {

/// Shows one view, which a pinch or a double tap enlarges and a drag or the wheel then moves.
/// A drag or a wheel step that cannot move it any further is left to the views around it.
class ZoomView : public QWidget
{
public:
    explicit ZoomView(QWidget *parent);

    /// Takes the place of the view before, which is deleted. May be null.
    void setContentView(QWidget *view);

    qreal zoomScale() const { return m_scale; }

    /// The point stays where it is.
    void zoomInOrOut(QPointF point);

    /// Called after every change of the scale or the position.
    std::function<void()> onChanged;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void zoomAround(QPointF point, qreal scale);
    QPointF bounded(QPointF origin) const;
    bool canMoveBy(QPointF delta) const;
    void moveContent(QPointF origin);

    QWidget *m_contentView = nullptr;
    qreal m_scale = 1;
    /// Of the content, so never positive.
    QPointF m_origin;
    QPointF m_originAtPress;
    Animator m_animator;
};

} // namespace ql
