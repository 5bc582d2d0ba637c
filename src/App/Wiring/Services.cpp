/*
 * Connects the managers that work without a screen to the application's notifications and to each
 * other. The delegate calls the functions one by one; startServices sets up observers and
 * long-lived managers, while the rest install a handler or pass a single request on.
 */
#include "App/Wiring/Services.h"

#include "Account/Manager/AccountManager.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Bookshelf/Header/QLSignInVC.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Notifications.h"
#include "Network/NonQLNetworkService.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Services/AdNetwork.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/QLAppDelegateHelper.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"

namespace ql::Wiring {

void startServices(QObject &owner)
{
    // The renewal runs each time the notification is posted, not only at the start.
    NotificationCenter::observe(KUserTokenOverdue, &owner, &userTokenAfreshRequest);
    // The content server stands in for the ad network.
    NativeAdLoader::setServer(Config::contentHost());
    NotificationCenter::observe(kDeleteUrlCacheNotification, &owner,
                                &NonQLNetworkService::clearCookies);
    // The shelf fetches the online shelf when it loads, for each user that signs in.
    BookUpdateManager::instance();
    // No download outlives the process: those that ran when it last ended wait for the user.
    NetSourceDownloadManager::shareManager()->reopenLastSession();
    // The counterpart of reopenLastSession: what is saved here is what the next launch can bring
    // back.
    NotificationCenter::observe(kApplicationWillTerminateNotification, &owner, [] {
        NetSourceDownloadManager::shareManager()->saveDownloadingsWhenTerminate();
    });
}

void presentNewUserGifts()
{
    // The account code gets a function instead of a dialog class, so it can show the gift without
    // depending on the shelf's screens.
    UserManager2::setNewUserGiftPresenter(
        [](const QString &text, std::function<void()> confirmed) -> QObject * {
            auto *alert = QLSignInTipAlertVC::alertVCWithTypeDataInfoCompletionBlock(
                QLSignInTipAlertVC::Type::NewUser, {{"tip", text}},
                [confirmed = std::move(confirmed)](bool isConfirmed) {
                    // Closing the pop-up unconfirmed ends here, and the account code's callback is
                    // not run.
                    if (isConfirmed)
                        confirmed();
                });
            const bool isShown =
                PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
                    alert, QLSignInTipAlertVC::identifier);
            // Null tells the caller that no pop-up came up; otherwise it gets the alert itself.
            return isShown ? alert : nullptr;
        });
}

void setupShareSDK()
{
    // Each platform is installed before the setup call, which is given no list and so depends on
    // what is registered by then.
    for (ThirdLoginPlatform platform :
         {ThirdLoginPlatform::SinaWeibo, ThirdLoginPlatform::WeChat, ThirdLoginPlatform::QQ})
        ThirdLoginSDK::installSDK(platform, makeLocalSocialSDK(platform));
    ThirdLoginSDK::setupRegisteredPlatforms();
}

bool handleSocialCallback(const QUrl &url)
{
    return ThirdLoginSDK::handleOpenURL(url);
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
