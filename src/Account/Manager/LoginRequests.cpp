/*
 * Fills the one request record that the sign-in calls share, each builder from another source:
 * typed credentials, the device or the host's user, a social platform's answer, or a stored user.
 * A field that a builder leaves out keeps the record's default. The builders hold no state and
 * send nothing; the caller passes the result on.
 */
#include "Account/Manager/LoginRequests.h"

#include "Foundation/Account/User.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Text/Dates.h"
#include "Platform/Core/UserDefaults.h"

namespace ql {

LoginAndRegisterRequest requestWithUserNameWithPsdWithEmail(const QString &userName,
                                                            const QString &password,
                                                            const QString &emailAddress)
{
    LoginAndRegisterRequest request;
    request.userName = userName;
    request.password = password;
    request.emailAddress = emailAddress;
    return request;
}

LoginAndRegisterRequest requestForTraveller()
{
    LoginAndRegisterRequest request;
    request.mac = UUIDHandler::macaddress();
    // The host's user goes into the same field as the device's identifier, while mac is filled in
    // both cases.
    request.idfa = ConfigDefine::isRunningInSDKEnvironment()
                       ? UserDefaults::value(kQuillaneSDKThirdUserUnid).toString()
                       : UUIDHandler::uniqueIdfa();
    return request;
}

LoginAndRegisterRequest requestFromThirdPartyAccount(const SSDKUser &user)
{
    LoginAndRegisterRequest request;
    request.thirdUserId = user.uid;
    // A gender other than these two leaves sex unset.
    if (user.gender == SSDKGender::Male)
        request.sex = "m";
    else if (user.gender == SSDKGender::Female)
        request.sex = "w";
    request.nickName = user.nickname;
    request.imageUrl = user.icon;
    if (user.birthday.isValid())
        request.bth = converToString(user.birthday);
    request.personalText = user.aboutMe;
    request.thirdType = platformTypeFromSSDKType(user.platformType);
    return request;
}

LoginAndRegisterRequest requestFromExistedUser(const User &user)
{
    LoginAndRegisterRequest request;
    request.sex = user.sex;
    request.bth = user.bth;
    request.nickName = user.nickname;
    request.imageUrl = user.imageUrl;
    // Copied as the stored text, which needs no mapping, unlike the platform value in
    // requestFromThirdPartyAccount.
    request.thirdType = user.thirdType;
    request.thirdUserId = user.thirdUserId;
    request.travellerType = user.travellerType;
    request.personalText = user.personalText;
    return request;
}

QString platformTypeFromSSDKType(ThirdLoginPlatform platform)
{
    switch (platform) {
    case ThirdLoginPlatform::SinaWeibo:
        return "sinaweibo";
    case ThirdLoginPlatform::WeChat:
        return "weixin";
    case ThirdLoginPlatform::QQ:
        return "qq";
    }
    // The switch has no default, so a compiler can warn when a platform is added without its text.
    return "other";
}

} // namespace ql
