/*
 * Sends each request for a top-up or a membership to the store's page or the application's own
 * screen. The switch is evaluated anew at every opening, so a change of account or setting takes
 * effect the next time.
 */
#include "Payment/PayEntrance.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Platform/Services/Analytics.h"
#include "Shell/Navigation/AppDelegate.h"

namespace ql {

bool ConfigDefine::canOpenThirdPartyPayEntrance()
{
    const UserPtr user = UserManager2::cachedUser();
    // With nobody signed in there is no uva to compare, and the application's own screens are
    // used.
    if (!user || !isOpenThirdPartyPay())
        return false;
    const QString leastUserValue = AnalyticsOnlineParameter::value(
        Config::isDeveloperBuild() ? "thirdPartyPayConstraintUVAForTest"
                                   : "thirdPartyPayConstraintUVA");
    // A text that is not a number counts as 0 on either side.
    return user->uva.toDouble() >= leastUserValue.toDouble()
           && AppSetting::sharedAppSetting().hasLoginAccumulatedTwoDays();
}

void openTopUp()
{
    const bool onWeb = ConfigDefine::canOpenThirdPartyPayEntrance();
    QLGetAppDelegate().open(onWeb ? Destination::WebTopUp : Destination::TopUp);
}

void openVipPurchase()
{
    const bool onWeb = ConfigDefine::canOpenThirdPartyPayEntrance();
    QLGetAppDelegate().open(onWeb ? Destination::WebVipPurchase : Destination::VipPurchase);
}

} // namespace ql
