#include "App/Wiring/Services.h"

#include "Account/Manager/AccountManager.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NonQLNetworkService.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql::Wiring {

void startServices(QObject &owner)
{
    NotificationCenter::observe(KUserTokenOverdue, &owner, &userTokenAfreshRequest);
    NotificationCenter::observe(kDeleteUrlCacheNotification, &owner,
                                &NonQLNetworkService::clearCookies);
    // Until the daily sign-in's own pop-up exists, the gift shows in an alert.
    UserManager2::setNewUserGiftPresenter([](const QString &text, std::function<void()> confirmed) {
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            text, localized("领取"), {}, localized("新人礼包"),
            [confirmed = std::move(confirmed)](int) { confirmed(); });
    });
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

void doStartInAppPurchase() {}

} // namespace ql::Wiring
