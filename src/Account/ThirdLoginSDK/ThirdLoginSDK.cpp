/*
 * Routes sign-in, profile and share requests to the kit installed for a platform and turns the
 * kits' answers into one set of states, users and errors. The shared state sits in one
 * ThirdLoginStorage: kits, app keys, signed-in users, and one pending handler each for sign-in and
 * for sharing, so a new request can replace a handler that still waits. Kits have to be installed
 * before setupRegisteredPlatforms registers the app keys with them. Asking for a profile or
 * sharing to Weibo signs the user in first when no valid token is stored.
 */
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"

#include "Account/ThirdLoginSDK/NetworkHelper.h"
#include "Account/ThirdLoginSDK/SharePicture.h"
#include "Account/ThirdLoginSDK/SocialSDK.h"
#include "Foundation/Config/Config.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"

#include <QBuffer>
#include <QPainter>
#include <QUrl>

#include <map>

namespace ql::ThirdLoginSDK {

namespace {

// The three limits count bytes of encoded JPEG: 32 KiB for the thumbnail of a link, 5 MiB for a
// picture sent to QQ or Weibo, and 10 MiB for one sent to WeChat.
constexpr qsizetype thumbnailLimit = 32'768;
constexpr qsizetype pictureLimit = 5'242'880;
constexpr qsizetype weChatImageLimit = 10'485'760;
// Both lengths count QString's 16-bit units. A cut status is 136 units plus three dots, which
// makes exactly 139.
constexpr qsizetype longestWeiboStatus = 139;
constexpr qsizetype weiboStatusCut = 136;

/// What the wrapper keeps while the process lives.
struct ThirdLoginStorage
{
    static ThirdLoginStorage &sharedStorage()
    {
        static ThirdLoginStorage storage;
        return storage;
    }

    // Returns a reference so that callers can replace or reset the stored user. The value must be
    // one of the three platforms, which is why cancelAuthorize and isAuthorizeValidate test the
    // range first.
    SSDKUserPtr &userOf(ThirdLoginPlatform platform)
    {
        switch (platform) {
        case ThirdLoginPlatform::SinaWeibo:
            return weiboUser;
        case ThirdLoginPlatform::WeChat:
            return wechatUser;
        case ThirdLoginPlatform::QQ:
            return QQUser;
        }
        Q_UNREACHABLE();
    }

    // Null when no kit is installed. The map owns the kit, and installing another one for the
    // platform destroys it, so code that runs after a wait looks the kit up again.
    SocialSDK *sdk(ThirdLoginPlatform platform) const
    {
        const auto found = sdks.find(platform);
        return found == sdks.end() ? nullptr : found->second.get();
    }

    QString weiboAppId, weiboRedirectURI;
    SSDKUserPtr weiboUser;
    QString wechatAppid, wechatAppSecret;
    SSDKUserPtr wechatUser;
    QString QQAppid, QQAppRedirectURI;
    SSDKUserPtr QQUser;
    // One slot for all platforms. Sign-ins use it, and so does the QQ profile request.
    ThirdLoginStateChangedHandler authorieChangeHander;
    // Used by QQ and WeChat shares; a Weibo share carries its handler in its own callback.
    ThirdLoginStateChangedHandler shareChangeHander;
    std::map<ThirdLoginPlatform, std::unique_ptr<SocialSDK>> sdks;
};

ThirdLoginStorage &storage()
{
    return ThirdLoginStorage::sharedStorage();
}

// Tells whether a report empties the sign-in slot. Keep leaves the handler there to be called
// again by a later report, as QQ's answers do; Clear makes this report its last from the slot.
enum class Pending { Keep, Clear };

/// Reports to the pending sign-in handler, if there is one.
void reportSignIn(ThirdLoginState state, const SSDKUserPtr &user, const std::optional<Error> &error,
                  Pending pending)
{
    // With Clear the slot is emptied before the handler runs, and with Keep a copy is called.
    // Either way the handler may start another request and store a new handler while it runs;
    // getUserInfoOnStateChanged does this when it goes on from the QQ sign-in to the profile.
    ThirdLoginStateChangedHandler handler = pending == Pending::Clear
                                                ? std::exchange(storage().authorieChangeHander, {})
                                                : storage().authorieChangeHander;
    if (handler)
        handler(state, user ? ThirdLoginObject(user) : ThirdLoginObject(), error);
}

void reportShare(ThirdLoginState state, const QVariantMap &details)
{
    // Emptying the slot first means that a stored share handler is called once, and that it can
    // start another share from inside the call.
    if (ThirdLoginStateChangedHandler handler = std::exchange(storage().shareChangeHander, {}))
        handler(state, details.isEmpty() ? ThirdLoginObject() : ThirdLoginObject(details),
                std::nullopt);
}

/// For a platform whose kit is missing: failure, later, as any other answer.
void reportMissingKit(const ThirdLoginStateChangedHandler &handler)
{
    // Callers may pass an empty handler, in which case nobody is told.
    if (handler)
        postToMainThread([handler] { handler(ThirdLoginState::Failure, {}, std::nullopt); });
}

QString weChatApi(const QString &path)
{
    return Config::host("wechatApiHost") + path;
}

// Fills in only what a sign-in yields; nickname, icon and gender wait for the profile request. The
// user id is stored twice, in the credential and on the user.
SSDKUserPtr makeUser(ThirdLoginPlatform platform, const SocialSDK::Authorization &answer)
{
    auto user = std::make_shared<SSDKUser>();
    user->platformType = platform;
    user->credential.uid = answer.userId;
    user->credential.token = answer.accessToken;
    user->credential.expired = answer.expirationDate;
    user->credential.rawData = answer.userInfo;
    user->uid = answer.userId;
    return user;
}

} // namespace

/// Turns the kits' answers into reports to the pending handlers.
namespace ThirdLoginDelegateHander {

void tencentDidLogin(const SocialSDK::Authorization &answer)
{
    qInfo("QQ登录成功");
    // Stored before the report, because a handler may check the new token at once through
    // isAuthorizeValidate.
    storage().QQUser = makeUser(ThirdLoginPlatform::QQ, answer);
    reportSignIn(ThirdLoginState::Success, storage().QQUser, std::nullopt, Pending::Keep);
}

// A refused QQ sign-in reaches the handler as Failure without an error, just like network trouble;
// only the log line differs.
void tencentDidNotLogin()
{
    qInfo("QQ登录失败");
    reportSignIn(ThirdLoginState::Failure, nullptr, std::nullopt, Pending::Keep);
}

void tencentDidNotNetWork()
{
    qInfo("QQ登录时网络异常");
    reportSignIn(ThirdLoginState::Failure, nullptr, std::nullopt, Pending::Keep);
}

// The second half of WeChat's sign-in: the kit grants a code, and this exchanges it, together with
// the app id and secret, for a token at the web API.
void weixinAuthResponse(const SocialSDK::Authorization &answer)
{
    if (answer.outcome != SocialSDK::Outcome::Granted) {
        // The local kit answers -2 for a refusal and -1 for a failed request, so both fall within
        // the range reported here.
        if (answer.code >= -5 && answer.code <= -1)
            reportSignIn(ThirdLoginState::Failure, nullptr,
                         Error{"微信授权失败", answer.code, "微信授权失败"}, Pending::Clear);
        return;
    }
    NetworkHelper::requestWithUrlCompleteBlock(
        weChatApi("/sns/oauth2/access_token"),
        {{"appid", storage().wechatAppid},
         {"secret", storage().wechatAppSecret},
         {"code", answer.authorizationCode},
         {"grant_type", "authorization_code"}},
        [](const std::optional<QJsonObject> &token, const std::optional<Error> &error) {
            const QString accessToken = token ? (*token)["access_token"].toString() : QString();
            // Covers a missing answer, a reply that is no object and an object without a token.
            // The error passed on is set only in the first case.
            if (accessToken.isEmpty()) {
                reportSignIn(ThirdLoginState::Failure, nullptr, error, Pending::Clear);
                return;
            }
            // Puts the web reply into the form in which the other kits answer, so makeUser serves
            // all three platforms. userInfo keeps the whole reply, since the profile request later
            // takes the openid from it.
            SocialSDK::Authorization granted;
            granted.userId = (*token)["openid"].toString();
            granted.accessToken = accessToken;
            granted.expirationDate = Clock::now().addSecs((*token)["expires_in"].toInteger());
            granted.userInfo = *token;
            storage().wechatUser = makeUser(ThirdLoginPlatform::WeChat, granted);
            reportSignIn(ThirdLoginState::Success, storage().wechatUser, std::nullopt,
                         Pending::Keep);
        });
}

// Unlike the other two platforms, Weibo reports a refused sign-in as Cancelled. A share that had
// to sign in first passes that state on to its own handler.
void didReceiveWeiboResponse(const SocialSDK::Authorization &answer)
{
    if (answer.outcome == SocialSDK::Outcome::Granted) {
        storage().weiboUser = makeUser(ThirdLoginPlatform::SinaWeibo, answer);
        reportSignIn(ThirdLoginState::Success, storage().weiboUser, std::nullopt, Pending::Clear);
    } else if (answer.outcome == SocialSDK::Outcome::Cancelled) {
        reportSignIn(ThirdLoginState::Cancelled, nullptr, std::nullopt, Pending::Clear);
    } else {
        reportSignIn(ThirdLoginState::Failure, nullptr,
                     Error{"WeiboLoginError", answer.code, "微博授权失败"}, Pending::Clear);
    }
}

void getUserInfoResponse(const SocialSDK::Profile &profile)
{
    // The user stored at sign-in is completed in place, so whoever holds the same pointer sees the
    // new values. It may be null if cancelAuthorize ran while the request was under way, and that
    // counts as a failure.
    const SSDKUserPtr user = storage().QQUser;
    if (!profile.errorMessage.isEmpty() || !user) {
        reportSignIn(ThirdLoginState::Failure, nullptr,
                     Error{profile.errorMessage, 1234, profile.errorMessage}, Pending::Keep);
        return;
    }
    user->nickname = profile.values["nickname"].toString();
    user->gender =
        profile.values["gender"].toString() == "男" ? SSDKGender::Male : SSDKGender::Female;
    user->icon = profile.values["figureurl_qq_2"].toString();
    reportSignIn(ThirdLoginState::Success, user, std::nullopt, Pending::Keep);
}

// After a grant is ruled out, the code and not the outcome separates a refusal from a failure: -2
// means that the reader said no, and other codes are passed on in the details.
void weixinShareResponse(const SocialSDK::Delivery &delivery)
{
    if (delivery.outcome == SocialSDK::Outcome::Granted)
        reportShare(ThirdLoginState::Success, {});
    else if (delivery.code == -2)
        reportShare(ThirdLoginState::Cancelled, {});
    else
        reportShare(ThirdLoginState::Failure,
                    {{"errCode", delivery.code}, {"type", 0}, {"errStr", delivery.description}});
}

// Works like the WeChat version, but QQ's code for a refused share is -4, so a -2 here is reported
// as a failure.
void qqShareResponse(const SocialSDK::Delivery &delivery)
{
    if (delivery.outcome == SocialSDK::Outcome::Granted)
        reportShare(ThirdLoginState::Success, {});
    else if (delivery.code == -4)
        reportShare(ThirdLoginState::Cancelled, {});
    else
        reportShare(ThirdLoginState::Failure, {{"result", QString::number(delivery.code)},
                                               {"errorDescription", delivery.description},
                                               {"extendInfo", QString()}});
}

} // namespace ThirdLoginDelegateHander

namespace {

/// Asks the platform's kit for the user's consent, keeping `handler` for the answer; without a kit
/// the handler hears of the failure at once.
void authorizeOn(ThirdLoginPlatform platform, ThirdLoginStateChangedHandler handler,
                 std::function<void(const SocialSDK::Authorization &)> answer)
{
    SocialSDK *sdk = storage().sdk(platform);
    if (!sdk) {
        reportMissingKit(handler);
        return;
    }
    // The handler is in place before the kit is asked, so an answer finds it whenever it comes. A
    // handler still waiting from an earlier sign-in is dropped here.
    storage().authorieChangeHander = std::move(handler);
    sdk->authorize(std::move(answer));
}

void QQAuthWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    authorizeOn(ThirdLoginPlatform::QQ, std::move(handler),
                [](const SocialSDK::Authorization &answer) {
                    switch (answer.outcome) {
                    case SocialSDK::Outcome::Granted:
                        ThirdLoginDelegateHander::tencentDidLogin(answer);
                        break;
                    case SocialSDK::Outcome::Cancelled:
                        ThirdLoginDelegateHander::tencentDidNotLogin();
                        break;
                    case SocialSDK::Outcome::Failed:
                        ThirdLoginDelegateHander::tencentDidNotNetWork();
                        break;
                    }
                });
}

void weixinAuthWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    authorizeOn(ThirdLoginPlatform::WeChat, std::move(handler),
                &ThirdLoginDelegateHander::weixinAuthResponse);
}

void sinaWeiboAuthWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    // Adds only a log line; authorizeOn still reports the failure.
    if (!storage().sdk(ThirdLoginPlatform::SinaWeibo))
        qInfo("微博SDK未集成！！！");
    authorizeOn(ThirdLoginPlatform::SinaWeibo, std::move(handler),
                &ThirdLoginDelegateHander::didReceiveWeiboResponse);
}

// The answer is handled by a plain function that captures nothing, so the handler goes through the
// shared sign-in slot. Without a stored user there is no token to ask with, and the request fails
// like one without a kit.
void qqGetUserInfoWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::QQ);
    const SSDKUserPtr user = storage().QQUser;
    if (!sdk || !user) {
        reportMissingKit(handler);
        return;
    }
    storage().authorieChangeHander = std::move(handler);
    sdk->requestProfile(user->uid, user->credential.token,
                        &ThirdLoginDelegateHander::getUserInfoResponse);
}

// Asks WeChat's web API and not the kit, so it needs a stored user but no kit. The request carries
// the handler itself, so the sign-in slot is not touched, and the handler must not be empty
// because the reply calls it untested.
void weixinGetUserInfoWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    const SSDKUserPtr user = storage().wechatUser;
    if (!user) {
        reportMissingKit(handler);
        return;
    }
    NetworkHelper::requestWithUrlCompleteBlock(
        weChatApi("/sns/userinfo"),
        {{"access_token", user->credential.token},
         {"openid", user->credential.rawData["openid"].toString()}},
        [user, handler](const std::optional<QJsonObject> &profile,
                        const std::optional<Error> &error) {
            if (!profile || (*profile)["openid"].toString().isEmpty()) {
                handler(ThirdLoginState::Failure, {}, error);
                return;
            }
            user->nickname = (*profile)["nickname"].toString();
            user->icon = (*profile)["headimgurl"].toString();
            // A missing or non-numeric sex reads as -1, which is not in the table, so the user
            // keeps the gender set before. A 0 is in the table and sets Unknown.
            const int sex = (*profile)["sex"].toInt(-1);
            static const QHash<int, SSDKGender> genders{
                {1, SSDKGender::Male}, {2, SSDKGender::Female}, {0, SSDKGender::Unknown}};
            user->gender = genders.value(sex, user->gender);
            storage().wechatUser = user;
            handler(ThirdLoginState::Success, user, std::nullopt);
        });
}

void sinaWeiboGetUserInfoWithChangedHandler(ThirdLoginStateChangedHandler handler)
{
    SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::SinaWeibo);
    const SSDKUserPtr user = storage().weiboUser;
    if (!sdk || !user) {
        reportMissingKit(handler);
        return;
    }
    // Goes through the kit as on QQ, but the callback holds the user and the handler, as on
    // WeChat, so a sign-in started meanwhile does not take the handler's place.
    sdk->requestProfile(user->uid, user->credential.token,
                        [user, handler](const SocialSDK::Profile &profile) {
                            // A profile without values fails even when the kit gives no message.
                            if (!profile.errorMessage.isEmpty() || profile.values.isEmpty()) {
                                handler(ThirdLoginState::Failure, {},
                                        Error{"WeiboProfileError", 0, profile.errorMessage});
                                return;
                            }
                            user->nickname = profile.values["screenName"].toString();
                            user->icon = profile.values["profileImageUrl"].toString();
                            user->rawData = profile.values["originParaDict"].toObject();
                            const QString gender = profile.values["gender"].toString();
                            user->gender = gender == "m"   ? SSDKGender::Male
                                           : gender == "f" ? SSDKGender::Female
                                                           : SSDKGender::Unknown;
                            storage().weiboUser = user;
                            handler(ThirdLoginState::Success, user, std::nullopt);
                        });
}

// Expects a valid token, which getUserInfoOnStateChanged checks before calling. A user who is gone
// by then is still reported as a failure by each branch.
void getUserInfo(ThirdLoginPlatform platform, ThirdLoginStateChangedHandler handler)
{
    switch (platform) {
    case ThirdLoginPlatform::SinaWeibo:
        sinaWeiboGetUserInfoWithChangedHandler(std::move(handler));
        return;
    case ThirdLoginPlatform::WeChat:
        weixinGetUserInfoWithChangedHandler(std::move(handler));
        return;
    case ThirdLoginPlatform::QQ:
        qqGetUserInfoWithChangedHandler(std::move(handler));
        return;
    }
}

/// The status of a Weibo post: at most 139 characters, and never empty.
QString weiboStatus(const QString &content)
{
    // A single space stands in for empty text. A text of 139 units passes unchanged, and one of
    // 140 is cut to 136 plus three dots.
    if (content.isEmpty())
        return " ";
    return content.size() > longestWeiboStatus ? content.left(weiboStatusCut) + "..." : content;
}

// Copies the texts and leaves the picture out, because the size limit depends on the platform and
// QQ may take an address instead.
SocialSDK::Message messageFrom(ThirdLoginShareTarget target, const ShareParameters &parameters)
{
    SocialSDK::Message message;
    message.target = target;
    message.type = parameters.type;
    message.title = parameters.title;
    message.text = parameters.content;
    message.url = parameters.url;
    return message;
}

bool isKnownContentType(const ShareParameters &parameters)
{
    return parameters.type == ThirdLoginContentType::Image
           || parameters.type == ThirdLoginContentType::WebPage;
}

void weixinShareWithTypeParametersOnStateChanged(ThirdLoginShareTarget target,
                                                 const ShareParameters &parameters,
                                                 ThirdLoginStateChangedHandler handler)
{
    if (!isKnownContentType(parameters))
        return;
    SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::WeChat);
    if (!sdk) {
        reportMissingKit(handler);
        return;
    }
    // The picture arrives after this function has returned, so the lambda copies the target, the
    // parameters and the handler.
    loadSharePicture(parameters.image, [=](const QImage &picture) {
        SocialSDK::Message message = messageFrom(target, parameters);
        // A picture message carries the picture itself, up to 10 MiB; a web page carries only a
        // thumbnail of up to 32 KiB.
        message.imageData = imageDataWithImageFixedLength(
            picture,
            message.type == ThirdLoginContentType::Image ? weChatImageLimit : thumbnailLimit);
        // The slot is filled just before sending and not while the picture loads. The kit is
        // looked up again because it may have been replaced in between.
        storage().shareChangeHander = handler;
        if (SocialSDK *kit = storage().sdk(ThirdLoginPlatform::WeChat))
            kit->send(message, &ThirdLoginDelegateHander::weixinShareResponse);
    });
}

void qqShareWithParameters(ThirdLoginShareTarget target, const ShareParameters &parameters,
                           ThirdLoginStateChangedHandler handler)
{
    if (!isKnownContentType(parameters))
        return;
    if (!storage().sdk(ThirdLoginPlatform::QQ)) {
        reportMissingKit(handler);
        return;
    }
    const SharePicture &image = parameters.image;
    SocialSDK::Message message = messageFrom(target, parameters);
    // A link to a picture on the web shows that picture; QQ fetches it itself.
    if (const auto *address = std::get_if<QUrl>(&image);
        address && message.type == ThirdLoginContentType::WebPage) {
        message.imageUrl = address->toString();
        storage().shareChangeHander = handler;
        // Nothing is loaded on this path, so the kit found above is still there and needs no
        // second test.
        storage()
            .sdk(ThirdLoginPlatform::QQ)
            ->send(message, &ThirdLoginDelegateHander::qqShareResponse);
        return;
    }
    // An address shared as a picture message also comes this way and is downloaded first. The
    // lambda is mutable because it puts the encoded picture into its own copy of the message.
    loadSharePicture(image, [=](const QImage &picture) mutable {
        message.imageData = imageDataWithImageFixedLength(
            picture, message.type == ThirdLoginContentType::Image ? pictureLimit : thumbnailLimit);
        storage().shareChangeHander = handler;
        if (SocialSDK *kit = storage().sdk(ThirdLoginPlatform::QQ))
            kit->send(message, &ThirdLoginDelegateHander::qqShareResponse);
    });
}

// mayAuthorize keeps the sign-in from repeating. The first call passes true and may sign the user
// in; the call made after that sign-in passes false, so a token that has already expired ends in a
// failure and not in another consent sheet.
void sinaWeiboShareWithparametersOnStateChanged(const ShareParameters &parameters,
                                                ThirdLoginStateChangedHandler handler,
                                                bool mayAuthorize)
{
    if (!storage().sdk(ThirdLoginPlatform::SinaWeibo)) {
        reportMissingKit(handler);
        return;
    }
    if (!isAuthorizeValidate(ThirdLoginPlatform::SinaWeibo)) {
        if (!mayAuthorize) {
            if (handler)
                handler(ThirdLoginState::Failure, {}, std::nullopt);
            return;
        }
        // The sign-in outlasts this call, so the parameters and the handler are copied. A sign-in
        // that does not succeed ends the share with the same state and error, so a refusal arrives
        // as Cancelled.
        authorizeSettingsOnStateChanged(
            ThirdLoginPlatform::SinaWeibo,
            [parameters, handler](ThirdLoginState state, const ThirdLoginObject &,
                                  const std::optional<Error> &error) {
                if (state == ThirdLoginState::Success)
                    sinaWeiboShareWithparametersOnStateChanged(parameters, handler, false);
                else if (handler)
                    handler(state, {}, error);
            });
        return;
    }
    loadSharePicture(parameters.image, [=](const QImage &picture) {
        SocialSDK::Message message = messageFrom(ThirdLoginShareTarget::SinaWeibo, parameters);
        // Weibo gets only a text and a picture. The title and the address are cleared, so a link
        // has to be part of the text to be posted.
        message.text = weiboStatus(message.text);
        message.title.clear();
        message.url.clear();
        message.imageData = imageDataWithImageFixedLength(picture, pictureLimit);
        SocialSDK *kit = storage().sdk(ThirdLoginPlatform::SinaWeibo);
        if (!kit)
            return;
        // The handler travels in this callback and not in shareChangeHander, so a Weibo share and
        // a QQ or WeChat share can wait for their answers side by side.
        kit->send(message, [handler](const SocialSDK::Delivery &delivery) {
            if (!handler)
                return;
            switch (delivery.outcome) {
            case SocialSDK::Outcome::Granted:
                handler(ThirdLoginState::Success, delivery.answer.toVariantMap(), std::nullopt);
                return;
            case SocialSDK::Outcome::Cancelled:
                // The reader chose not to send: nothing failed.
                handler(ThirdLoginState::Cancelled, {}, std::nullopt);
                return;
            case SocialSDK::Outcome::Failed:
                handler(ThirdLoginState::Failure, {},
                        Error{"WeiboShareError", delivery.code, delivery.description});
                return;
            }
        });
    });
}

} // namespace

void installSDK(ThirdLoginPlatform platform, std::unique_ptr<SocialSDK> sdk)
{
    // Replacing a kit destroys the former one at once. The callbacks of the local kit use their
    // kit, so this must not happen while one of its requests is pending.
    storage().sdks[platform] = std::move(sdk);
}

// Needs the kits to be in place: without one, WeChat and QQ do not keep their ids, and Weibo's key
// is stored but registered with no kit.
void setupRegisteredPlatforms()
{
    SSDKSetupSinaWeiboByAppKeyAppSecretRedirectUri(Config::text("weiboAppKey"),
                                                   Config::text("weiboAppSecret"),
                                                   Config::text("weiboRedirectUri"));
    SSDKSetupWeChatByAppIdAppSecret(Config::text("wechatAppId"), Config::text("wechatAppSecret"));
    SSDKSetupQQByAppIdRedirectUri(Config::text("qqAppId"), {});
}

// The secret is accepted but not used. The key is kept because handleOpenURL builds the expected
// callback scheme from it.
void SSDKSetupSinaWeiboByAppKeyAppSecretRedirectUri(const QString &appKey, const QString &,
                                                    const QString &redirectUri)
{
    if (SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::SinaWeibo))
        sdk->registerApp(appKey);
    else
        qInfo("未集成新浪微博SDK");
    storage().weiboAppId = appKey;
    storage().weiboRedirectURI = redirectUri;
}

void SSDKSetupWeChatByAppIdAppSecret(const QString &appId, const QString &appSecret)
{
    SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::WeChat);
    if (!sdk) {
        qInfo("微信SDK尚未集成");
        return;
    }
    // weixinAuthResponse sends both values when it exchanges the code for a token.
    storage().wechatAppid = appId;
    storage().wechatAppSecret = appSecret;
    sdk->registerApp(appId);
}

void SSDKSetupQQByAppIdRedirectUri(const QString &appId, const QString &redirectUri)
{
    SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::QQ);
    if (!sdk) {
        qInfo("qqSDK尚未集成");
        return;
    }
    // handleOpenURL recognises QQ's callback addresses by this id.
    storage().QQAppid = appId;
    storage().QQAppRedirectURI = redirectUri;
    sdk->registerApp(appId);
}

// Tests the address against each platform in turn and hands it to every kit that it matches. The
// result says whether an address matched, whatever the kit itself answered.
bool handleOpenURL(const QUrl &url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString weiboScheme = "wb" + storage().weiboAppId;
    const QString qqScheme = "tencent" + storage().QQAppid;
    bool isCallback = false;
    // With the key 123 the address has to contain wb123. An empty key would leave just wb, which
    // could turn up in many addresses, so it is ruled out first.
    if (SocialSDK *weibo = storage().sdk(ThirdLoginPlatform::SinaWeibo);
        weibo && !storage().weiboAppId.isEmpty() && address.contains(weiboScheme)) {
        weibo->handleOpenURL(url);
        isCallback = true;
    }
    // Every string starts with the empty string, so without the test for an empty id each address
    // would pass as WeChat's.
    if (SocialSDK *weChat = storage().sdk(ThirdLoginPlatform::WeChat);
        weChat && !storage().wechatAppid.isEmpty() && address.startsWith(storage().wechatAppid)) {
        weChat->handleOpenURL(url);
        isCallback = true;
    }
    // The scheme alone is not enough for QQ: with the id 123 the address must start with
    // tencent123 and also contain one of the two markers.
    if (SocialSDK *qq = storage().sdk(ThirdLoginPlatform::QQ);
        qq && !storage().QQAppid.isEmpty() && address.startsWith(qqScheme)
        && (address.contains("qzapp/mqzone") || address.contains("response_from_qq"))) {
        qq->handleOpenURL(url);
        isCallback = true;
    }
    // The query may hold a code or a token.
    qInfo("%s", qUtf8Printable(url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment)));
    return isCallback;
}

// Starts a new sign-in even when a valid token is stored; callers that want to reuse one ask
// isAuthorizeValidate first.
void authorizeSettingsOnStateChanged(ThirdLoginPlatform platform,
                                     ThirdLoginStateChangedHandler handler)
{
    switch (platform) {
    case ThirdLoginPlatform::SinaWeibo:
        sinaWeiboAuthWithChangedHandler(std::move(handler));
        return;
    case ThirdLoginPlatform::WeChat:
        weixinAuthWithChangedHandler(std::move(handler));
        return;
    case ThirdLoginPlatform::QQ:
        QQAuthWithChangedHandler(std::move(handler));
        return;
    }
}

// Leads to the profile in one step or two. After a needed sign-in, the handler does not hear of
// its success but of the profile that follows, while a sign-in that does not succeed is passed on
// as it is. The handler must not be empty.
void getUserInfoOnStateChanged(ThirdLoginPlatform platform, ThirdLoginStateChangedHandler handler)
{
    if (isAuthorizeValidate(platform)) {
        getUserInfo(platform, std::move(handler));
        return;
    }
    // Authorised once: a sign-in that the platform hands out already expired is a failure, not a
    // reason to ask again.
    authorizeSettingsOnStateChanged(
        platform, [platform, handler](ThirdLoginState state, const ThirdLoginObject &object,
                                      const std::optional<Error> &error) {
            if (state != ThirdLoginState::Success)
                handler(state, object, error);
            else if (isAuthorizeValidate(platform))
                getUserInfo(platform, handler);
            else
                handler(ThirdLoginState::Failure, {},
                        Error{"ThirdLoginAuthorizeError", -1, "授权已过期"});
        });
}

void cancelAuthorize(ThirdLoginPlatform platform)
{
    // The cast turns a negative value into a very large one, so the two comparisons reject
    // everything outside 1 to 3 before userOf sees it. Only the user stored here is dropped; the
    // platform is not told.
    if (unsigned(platform) >= 1 && unsigned(platform) <= 3)
        storage().userOf(platform).reset();
}

bool isAuthorizeValidate(ThirdLoginPlatform platform)
{
    if (unsigned(platform) < 1 || unsigned(platform) > 3)
        return false;
    const SSDKUserPtr &user = storage().userOf(platform);
    // A missing user or date counts as not signed in. The token is good up to and including its
    // last moment: one granted at 10:00 for 7200 seconds still passes at 12:00 sharp.
    return user && user->credential.expired.isValid() && user->credential.expired >= Clock::now();
}

void shareParametersOnStateChanged(ThirdLoginShareTarget target, const ShareParameters &parameters,
                                   ThirdLoginStateChangedHandler handler)
{
    // Tested ahead of the platform, so no sign-in or sheet starts for a share without a usable
    // picture. This failure is reported before the function returns, whereas a missing kit is
    // reported later.
    if (!isUsableSharePicture(parameters.image)) {
        if (handler)
            handler(ThirdLoginState::Failure, {},
                    Error{"ThirdLoginSDKShareParamError", -1,
                          "image参数不能为空，且只支持UIImage和NSURL类型"});
        return;
    }
    switch (target) {
    case ThirdLoginShareTarget::SinaWeibo:
        sinaWeiboShareWithparametersOnStateChanged(parameters, std::move(handler), true);
        return;
    case ThirdLoginShareTarget::QQFriend:
    case ThirdLoginShareTarget::QZone:
        qqShareWithParameters(target, parameters, std::move(handler));
        return;
    case ThirdLoginShareTarget::WeChatTimeline:
    case ThirdLoginShareTarget::WeChatSession:
        weixinShareWithTypeParametersOnStateChanged(target, parameters, std::move(handler));
        return;
    }
}

// Encodes as JPEG in at most limit bytes, first by lowering the quality and then by halving the
// picture. The result is empty when the picture is null or cannot be encoded, and when even a
// single pixel takes more than the limit.
QByteArray imageDataWithImageFixedLength(const QImage &image, qsizetype limit)
{
    const auto encode = [](const QImage &picture, double quality) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // Turns the fraction into Qt's scale of 0 to 100, so 0.9 becomes 90. A null picture fails
        // to save, and the empty result then skips the loop below.
        if (!picture.save(&buffer, "JPEG", qBound(0, int(quality * 100), 100)))
            return QByteArray();
        return data;
    };
    QImage picture = image;
    double quality = 0.9;
    QByteArray data = encode(picture, quality);
    while (!data.isEmpty() && data.size() > limit) {
        // Scales the quality by how far the data is over the limit: 64 KiB at 0.9 against 32 KiB
        // gives 0.45. The factor is below 1 whenever the loop runs, so the quality falls until the
        // data fits or the picture is halved.
        quality *= double(limit) / double(data.size());
        data = encode(picture, quality);
        // Below 0.01 the encoder already gets quality 0, the lowest there is, so only fewer pixels
        // can help.
        if (quality < 0.01 && data.size() > limit) {
            if (picture.width() == 1 && picture.height() == 1)
                return {};
            // Each side is halved but stays at least 1, so 5 by 1 becomes 2 by 1. Without that
            // floor a thin picture would lose a side and turn null. Halving starts from the
            // picture already reduced, so its size shrinks round by round.
            picture =
                picture.scaled(std::max(1, picture.width() / 2), std::max(1, picture.height() / 2),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The smaller picture starts again at the first quality, since it may now fit without
            // a strong loss.
            quality = 0.9;
            data = encode(picture, quality);
        }
    }
    return data;
}

// False without a kit, even if the app is on the device; otherwise the kit decides.
bool isWXAppInstalled()
{
    const SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::WeChat);
    return sdk && sdk->isInstalled();
}

bool isQQInstalled()
{
    const SocialSDK *sdk = storage().sdk(ThirdLoginPlatform::QQ);
    return sdk && sdk->isInstalled();
}

} // namespace ql::ThirdLoginSDK

namespace ql {

// Only packs the values and checks none of them; a picture that cannot be used is turned down
// later by shareParametersOnStateChanged.
ShareParameters SSDKSetupShareParamsByTextImageUrlTitleType(const QString &text,
                                                            const SharePicture &image,
                                                            const QString &url,
                                                            const QString &title,
                                                            ThirdLoginContentType type)
{
    return {.content = text, .image = image, .url = url, .title = title, .type = type};
}

} // namespace ql
