#include "App/Wiring/Services.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/Store/InAppPurchaseManager.h"

#include "Account/Manager/AccountManager.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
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
}

void setupShareSDK()
{
    for (ThirdLoginPlatform platform :
         {ThirdLoginPlatform::SinaWeibo, ThirdLoginPlatform::WeChat, ThirdLoginPlatform::QQ})
        ThirdLoginSDK::installSDK(platform, makeLocalSocialSDK(platform));
    ThirdLoginSDK::setupRegisteredPlatforms();
}

void handleSocialCallback(const QUrl &url)
{
    ThirdLoginSDK::handleOpenURL(url);
}

void userTokenAfreshRequest()
{
    UserManager2::refreshUserToken();
}

void doStartInAppPurchase()
{
    InAppPurchaseManager::sendUnfinishedReceptions();
}

} // namespace ql::Wiring
