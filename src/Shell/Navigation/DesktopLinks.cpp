/*
 * Passes an address to the desktop and shows a toast when openUrl reports failure.
 */
#include "Shell/Navigation/DesktopLinks.h"

#include "Shell/Dialogs/ViewUtils.h"

#include <QDesktopServices>
#include <QUrl>

namespace ql {

void openWithDesktop(const QUrl &address)
{
    if (!QDesktopServices::openUrl(address))
        ViewUtils::showToast("无法打开该链接，请检查是否装有浏览器或邮件程序");
}

} // namespace ql
