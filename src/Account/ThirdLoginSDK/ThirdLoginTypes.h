#pragma once

#include "Account/ThirdLoginSDK/SharePicture.h"
#include "Foundation/Error.h"

#include <QDateTime>
#include <QJsonObject>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace ql {

enum class ThirdLoginPlatform : unsigned { SinaWeibo = 1, WeChat = 2, QQ = 3 };

enum class ThirdLoginShareTarget : unsigned {
    SinaWeibo = 1,
    WeChatTimeline = 2,
    WeChatSession = 3,
    QQFriend = 4,
    QZone = 5,
};

enum class ThirdLoginState : unsigned { Success = 1, Failure = 2, Cancelled = 3 };

/// The share parameter "type".
enum class ThirdLoginContentType : unsigned { Image = 2, WebPage = 3 };

/// A user's gender as the platforms' profiles give it; a new user counts as male until one says.
enum class SSDKGender : unsigned { Male = 0, Female = 1, Unknown = 2 };

/// What a platform gave for a signed-in user.
struct SSDKCredential
{
    QString uid;
    QString token;
    /// Invalid when the platform named none.
    QDateTime expired;
    /// The platform's own answer; for WeChat it holds "unionid".
    QJsonObject rawData;
};

/// A user of a social platform, as its sign-in and profile deliver it.
struct SSDKUser
{
    ThirdLoginPlatform platformType = ThirdLoginPlatform::SinaWeibo;
    SSDKCredential credential;
    QString uid;
    QString nickname;
    QString icon;
    SSDKGender gender = SSDKGender::Male;
    QString aboutMe;
    QDateTime birthday;
    QJsonObject rawData;
};

using SSDKUserPtr = std::shared_ptr<SSDKUser>;

/// What a report carries besides its state: for a sign-in the user, for a share the platform's
/// details; nothing when there are none.
using ThirdLoginObject = std::variant<std::monostate, SSDKUserPtr, QVariantMap>;

using ThirdLoginStateChangedHandler = std::function<void(
    ThirdLoginState state, const ThirdLoginObject &object, const std::optional<Error> &error)>;

/// What to share. A null text is left out of the message.
struct ShareParameters
{
    QString content;
    SharePicture image;
    QString url;
    QString title;
    ThirdLoginContentType type = ThirdLoginContentType::WebPage;
};

} // namespace ql
