#pragma once

#include <QWidget>

namespace ql {

/// A container that never takes a press itself: only its children do, and a press beside them
/// reaches whatever lies behind. A child cannot show outside its parent, so give it all the room
/// that its children need.
class LargeTouchView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void maskToChildren();
};

} // namespace ql
