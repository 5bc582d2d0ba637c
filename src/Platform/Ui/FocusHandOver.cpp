/*
 * Moves the keyboard focus to heir only if a widget inside leaving has it.
 */
#include "Platform/Ui/FocusHandOver.h"

#include <QApplication>

namespace ql {

void handFocusOver(const QWidget *leaving, QWidget *heir)
{
    if (leaving->isAncestorOf(QApplication::focusWidget()))
        heir->setFocus(Qt::OtherFocusReason);
}

} // namespace ql
