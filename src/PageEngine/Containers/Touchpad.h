#pragma once

#include <QWheelEvent>

namespace ql {

/// Some systems report pixels for a mouse wheel too, but that still moves in whole notches.
inline bool isFromTouchpad(const QWheelEvent &event)
{
    const QPoint angle = event.angleDelta();
    const bool isWholeNotches =
        !angle.isNull() && angle.manhattanLength() % QWheelEvent::DefaultDeltasPerStep == 0;
    return !event.pixelDelta().isNull() && !isWholeNotches;
}

} // namespace ql
