// A stand-in for the social platforms' own servers. It gives each device one made-up user on each
// platform, by the usual three steps: a code, a token for the code, a profile for the token.

#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

constexpr int codeLifetimeSeconds = 5 * 60;
constexpr int tokenLifetimeSeconds = 2 * 60 * 60;

// An unlisted platform gives an empty name, and authorize relies on that to refuse it.
QString platformName(const QString &platform)
{
    static const QHash<QString, QString> names{
        {"sinaweibo", "微博"}, {"weixin", "微信"}, {"qq", "QQ"}};
    return names.value(platform);
}

Response refusal(const QString &message)
{
    // The errcode field marks a failure; the successful answers of these routes carry none.
    return Response::json({{"errcode", 1}, {"errmsg", message}});
}

/// A code and a token both hold "<platform>:<user id>".
QString userIdIn(const QString &identity)
{
    // Everything after the first colon is the id. The platform keys contain no colon, so the first
    // one is the divider.
    return identity.section(':', 1);
}

Response authorize(const Call &call)
{
    const QString platform = call.request.text("platform");
    const QString device = call.request.text("device");
    if (platformName(platform).isEmpty() || device.isEmpty())
        return refusal("invalid platform or device");

    const Signer &signer = call.site.signer();
    // The user id is a digest of the device under a label that holds the platform, so each
    // platform has its own id for one device. The sealed code carries the identity itself, so no
    // table has to link codes to users.
    const QString identity = platform + ':' + signer.digest("social " + platform, device);
    const QDateTime expiry = call.site.now().addSecs(codeLifetimeSeconds);
    return Response::json({{"code", signer.seal("social code", identity, expiry)}});
}

Response exchangeCode(const Call &call)
{
    const Signer &signer = call.site.signer();
    const auto identity = signer.open("social code", call.request.text("code"), call.site.now());
    if (!identity)
        return refusal("invalid code");

    // The token's life is counted from the exchange, however little was left of the code's five
    // minutes, and expires_in tells the client the same 7200 seconds.
    const QDateTime expiry = call.site.now().addSecs(tokenLifetimeSeconds);
    return Response::json({{"access_token", signer.seal("social token", *identity, expiry)},
                           {"expires_in", tokenLifetimeSeconds},
                           {"openid", userIdIn(*identity)},
                           {"unionid", signer.digest("social union", *identity)}});
}

Response profile(const Call &call)
{
    const auto identity =
        call.site.signer().open("social token", call.request.text("access_token"), call.site.now());
    if (!identity)
        return refusal("invalid access_token");

    const QString userId = userIdIn(*identity);
    // Three hexadecimal digits give 0 to 4095, and text that is not hexadecimal gives 0. An id
    // that starts with "1a7" gives 423, so the nickname ends in 0423, padded to four digits. The
    // same number picks the avatar, where the added 1 makes the avatar numbers start at 1.
    const int number = userId.left(3).toInt(nullptr, 16);
    const QString nickname = platformName(identity->section(':', 0, 0)) + "读者%1";
    return Response::json({{"openid", userId},
                           {"nickname", nickname.arg(number, 4, 10, QChar('0'))},
                           {"headimgurl", call.site.url(avatarPath(number % avatarCount + 1))},
                           {"sex", 0}});
}

} // namespace

void addSocialRoutes(Router &router)
{
    router.addPath("/sns/authorize", authorize);
    router.addPath("/sns/oauth2/access_token", exchangeCode);
    router.addPath("/sns/userinfo", profile);
}

} // namespace ql::server
