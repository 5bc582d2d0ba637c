/*
 * Puts each new overlay at its level among those already open, and switches whether it takes
 * input.
 */
#include "Platform/Ui/Overlay.h"

#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/GestureDispatcher.h"

namespace ql {

Overlay::Overlay(Level level, Input input)
    : QWidget(&AppWindow::shared())
    , m_level(level)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_TransparentForMouseEvents, input == Input::PassThrough);
    setGeometry(parentWidget()->rect());
    // Qt puts a new child in front, so only a higher level needs a step: a Popup made while an
    // Alert is open goes beneath it, but a second Alert stays in front of the first.
    for (Overlay *other : AppWindow::shared().overlays()) {
        if (other->level() > level) {
            stackUnder(other);
            break;
        }
    }
    show();
}

void Overlay::letInputThrough()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Overlay::holdPresses(bool holds)
{
    setProperty(GestureDispatcher::holdProperty, holds);
    if (holds)
        GestureDispatcher::shared().cancelPress();
}

void Overlay::remove()
{
    hide();
    deleteLater();
}

} // namespace ql
