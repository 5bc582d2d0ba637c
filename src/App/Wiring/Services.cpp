#include "App/Wiring/Services.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/Store/InAppPurchaseManager.h"

#include "Foundation/Notifications.h"
#include "Network/NonQLNetworkService.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql::Wiring {

void startServices(QObject &owner)
{
    NotificationCenter::observe(KUserTokenOverdue, &owner, &userTokenAfreshRequest);
    NotificationCenter::observe(kDeleteUrlCacheNotification, &owner,
                                &NonQLNetworkService::clearCookies);
    BookUpdateManager::instance();
    BookUpdateManager::getOnlineBooks();
}

void setupShareSDK() {}

void handleSocialCallback(const QUrl &) {}

void userTokenAfreshRequest() {}

void doStartInAppPurchase()
{
    InAppPurchaseManager::sendUnfinishedReceptions();
}

} // namespace ql::Wiring
