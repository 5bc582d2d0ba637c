#include "Shell/Controls/LargeTouchView.h"

#include <QChildEvent>

namespace ql {

bool LargeTouchView::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    else if (event->type() == QEvent::ChildRemoved || event->type() == QEvent::Show)
        maskToChildren();
    return QWidget::event(event);
}

bool LargeTouchView::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ShowToParent
        || type == QEvent::HideToParent)
        maskToChildren();
    return false;
}

void LargeTouchView::maskToChildren()
{
    // An empty mask would mean no mask, so it always holds one point outside.
    setMask(childrenRegion() + QRect(-1, -1, 1, 1));
}

} // namespace ql
