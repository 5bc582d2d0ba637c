#pragma once

#include "Account/ThirdLoginSDK/ThirdLoginTypes.h"
#include "Network/Records/Requests.h"

namespace ql {

class User;

// The builders of the sign-in requests. Every value is plain text: the network layer escapes.

LoginAndRegisterRequest requestWithUserNameWithPsdWithEmail(const QString &userName,
                                                            const QString &password,
                                                            const QString &emailAddress = {});

/// Names the device, or, when embedded, the host's user.
LoginAndRegisterRequest requestForTraveller();

LoginAndRegisterRequest requestFromThirdPartyAccount(const SSDKUser &user);

/// Signs the stored social user in again, without its platform.
LoginAndRegisterRequest requestFromExistedUser(const User &user);

/// "sinaweibo", "weixin", "qq", or "other".
QString platformTypeFromSSDKType(ThirdLoginPlatform platform);

} // namespace ql
