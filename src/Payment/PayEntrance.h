#pragma once

namespace ql {

namespace ConfigDefine {
/// Whether coins and VIP months are sold on the store's web pages instead of in the application.
bool canOpenThirdPartyPayEntrance();
} // namespace ConfigDefine

/// Each opens the application's own screen or the store's page, as that switch decides.
void openTopUp();
void openVipPurchase();

} // namespace ql
