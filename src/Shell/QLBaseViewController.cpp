/*
 * Has each screen trigger the shared style setup on construction, then at load fill in its texts
 * before it starts to listen for changes of the script.
 */
#include "Shell/QLBaseViewController.h"

#include "Foundation/Notifications.h"
#include "Shell/Theme/QLAppThemeManager.h"

namespace ql {

QLBaseViewController::QLBaseViewController()
{
    setupUnionStyle();
}

void QLBaseViewController::viewDidLoad()
{
    setupSTText();
    registerNotificationListenToAppSetting();
}

void QLBaseViewController::registerNotificationListenToAppSetting()
{
    NotificationCenter::observe(kAppSettingLanguageChangeNotification, this,
                                [this] { handleLanguageChangeNotification(); });
}

} // namespace ql
