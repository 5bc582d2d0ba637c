/*
 * Keeps one program-wide pointer to the current delegate, with an inert fallback for when there is
 * none.
 */
#include "Shell/Navigation/AppDelegate.h"

#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"

namespace ql {

namespace {

AppDelegate *currentDelegate = nullptr;

} // namespace

AppDelegate::~AppDelegate()
{
    // A delegate that has already been replaced must not clear its successor.
    if (currentDelegate == this)
        currentDelegate = nullptr;
}

void AppDelegate::makeCurrent()
{
    currentDelegate = this;
}

NavigationController *AppDelegate::rootNav() const
{
    // Null when the root is missing or of another type.
    return dynamic_cast<NavigationController *>(AppWindow::shared().rootScreen());
}

AppDelegate &QLGetAppDelegate()
{
    static AppDelegate absent;
    return currentDelegate ? *currentDelegate : absent;
}

} // namespace ql
