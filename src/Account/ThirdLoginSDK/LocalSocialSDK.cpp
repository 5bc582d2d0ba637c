/*
 * Plays the part of a social platform's kit with a consent sheet and a local server. Sign-in goes
 * from the sheet to fetchCode; WeChat gets the code as its answer, while QQ and Weibo go on to
 * exchangeCode for a token. Profiles arrive from the server in one shape and inPlatformShape
 * converts them, whereas a share only asks and reports, without a request. The callbacks use the
 * object itself, so it has to outlive a pending answer.
 */
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"

#include "Account/ThirdLoginSDK/ConsentSheet.h"
#include "Account/ThirdLoginSDK/NetworkHelper.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Platform/Core/Clock.h"

namespace ql {

namespace {

/// What each platform answers for "the user said no".
struct PlatformTraits
{
    // Sent to the server as the platform parameter of the sign-in request; the name below is the
    // one shown to the reader.
    QString word;
    QString name;
    QColor color;
    // Reported when the reader refuses a sign-in, and for a refused share too, except on QQ.
    int cancelCode;
};

// Only the three listed platforms may be passed: Q_UNREACHABLE lets the compiler assume that no
// other value gets past the switch.
PlatformTraits traitsOf(ThirdLoginPlatform platform)
{
    switch (platform) {
    case ThirdLoginPlatform::SinaWeibo:
        return {"sinaweibo", "微博", {0xE6, 0x16, 0x2D}, -1};
    case ThirdLoginPlatform::WeChat:
        return {"weixin", "微信", {0x07, 0xC1, 0x60}, -2};
    case ThirdLoginPlatform::QQ:
        return {"qq", "QQ", {0x12, 0xB7, 0xF5}, -2};
    }
    Q_UNREACHABLE();
}

QString shareTargetName(ThirdLoginShareTarget target)
{
    switch (target) {
    case ThirdLoginShareTarget::SinaWeibo:
        return "新浪微博";
    case ThirdLoginShareTarget::WeChatTimeline:
        return "微信朋友圈";
    case ThirdLoginShareTarget::WeChatSession:
        return "微信好友";
    case ThirdLoginShareTarget::QQFriend:
        return "QQ好友";
    case ThirdLoginShareTarget::QZone:
        return "QQ空间";
    }
    return {};
}

// Joins the two parts as they are, so the path brings its own leading slash.
QString standIn(const QString &path)
{
    return Config::host("socialHost") + path;
}

// Prefers the server's own errmsg, then the transport error, and falls back to a fixed text for a
// reply with neither, such as an object that lacks the expected fields.
QString errorMessageOf(const std::optional<QJsonObject> &answer, const std::optional<Error> &error)
{
    if (answer && answer->contains("errmsg"))
        return (*answer)["errmsg"].toString();
    return error ? error->localizedDescription : QString("无法识别的回答");
}

class LocalSocialSDK : public SocialSDK
{
public:
    explicit LocalSocialSDK(ThirdLoginPlatform platform)
        : m_platform(platform)
        , m_traits(traitsOf(platform))
    {}

    void registerApp(const QString &appKey) override { m_appKey = appKey; }
    // With this kit installed, isWXAppInstalled and isQQInstalled answer true although no app is
    // looked for.
    bool isInstalled() const override { return true; }
    // Answers come from the sheet and the server and not through a callback address, so no address
    // is claimed.
    bool handleOpenURL(const QUrl &) override { return false; }

    void authorize(std::function<void(const Authorization &)> answer) override
    {
        ConsentSheet::Request request{
            .platformName = m_traits.name,
            .color = m_traits.color,
            .title = QString("使用%1账号登录").arg(m_traits.name),
            .detail = QString("墨屿小说想获取你的%1昵称和头像。").arg(m_traits.name),
            .confirmTitle = "允许",
        };
        ConsentSheet::ask(request, [this, answer](bool isAllowed) {
            if (isAllowed)
                fetchCode(answer);
            else
                answer({.outcome = Outcome::Cancelled, .code = m_traits.cancelCode});
        });
    }

    // The user id is not used; the token alone tells the server whose profile is wanted.
    void requestProfile(const QString &, const QString &accessToken,
                        std::function<void(const Profile &)> answer) override
    {
        NetworkHelper::requestWithUrlCompleteBlock(
            standIn("/sns/userinfo"), {{"access_token", accessToken}},
            [this, answer](const std::optional<QJsonObject> &profile,
                           const std::optional<Error> &error) {
                // An object without an openid counts as a failure even though the request itself
                // went through.
                if (!profile || (*profile)["openid"].toString().isEmpty()) {
                    answer({.errorMessage = errorMessageOf(profile, error)});
                    return;
                }
                answer({.values = inPlatformShape(*profile)});
            });
    }

    void send(const Message &message, std::function<void(const Delivery &)> answer) override
    {
        // A message without a title, as the Weibo share builds it, shows its text instead. Empty
        // or unreadable image data gives a null picture, and the sheet then has no preview.
        ConsentSheet::Request request{
            .platformName = m_traits.name,
            .color = m_traits.color,
            .title = "分享到" + shareTargetName(message.target),
            .detail = message.title.isEmpty() ? message.text : message.title,
            .picture = QImage::fromData(message.imageData),
            .confirmTitle = "发送",
        };
        ConsentSheet::ask(request, [this, answer, message](bool isSent) {
            if (!isSent) {
                // A refused share is -4 on QQ, where a refused sign-in is -2, because
                // qqShareResponse tests for -4. WeChat keeps its -2, which weixinShareResponse
                // expects; for Weibo the wrapper reads the outcome.
                answer({.outcome = Outcome::Cancelled,
                        .code = m_platform == ThirdLoginPlatform::QQ ? -4 : m_traits.cancelCode});
                return;
            }
            // Agreeing is the whole delivery. The text and time returned here reach the handler of
            // a Weibo share as its details.
            answer({.outcome = Outcome::Granted,
                    .answer = {{"text", message.text}, {"created_at", Clock::now().toString()}}});
        });
    }

private:
    /// The first step of the platform's sign-in; WeChat hands the code out, the others a token.
    void fetchCode(const std::function<void(const Authorization &)> &answer)
    {
        NetworkHelper::requestWithUrlCompleteBlock(
            standIn("/sns/authorize"),
            {{"platform", m_traits.word}, {"device", UUIDHandler::uniqueIdfa()}},
            [this, answer](const std::optional<QJsonObject> &reply, const std::optional<Error> &) {
                // A missing reply and a reply without a code both end as an empty string, so one
                // test covers both. The -1 lies in the range that weixinAuthResponse reports as a
                // failure.
                const QString code = reply ? (*reply)["code"].toString() : QString();
                if (code.isEmpty())
                    answer({.outcome = Outcome::Failed, .code = -1});
                else if (m_platform == ThirdLoginPlatform::WeChat)
                    answer({.outcome = Outcome::Granted, .authorizationCode = code});
                else
                    exchangeCode(code, answer);
            });
    }

    void exchangeCode(const QString &code, const std::function<void(const Authorization &)> &answer)
    {
        NetworkHelper::requestWithUrlCompleteBlock(
            standIn("/sns/oauth2/access_token"), {{"code", code}},
            [answer](const std::optional<QJsonObject> &token, const std::optional<Error> &) {
                const QString accessToken = token ? (*token)["access_token"].toString() : QString();
                if (accessToken.isEmpty()) {
                    answer({.outcome = Outcome::Failed, .code = -1});
                    return;
                }
                // expires_in counts seconds from now: 7200 gives a date two hours ahead. A missing
                // value reads as 0, so the token expires at once and isAuthorizeValidate soon
                // rejects it.
                answer({.outcome = Outcome::Granted,
                        .userId = (*token)["openid"].toString(),
                        .accessToken = accessToken,
                        .expirationDate = Clock::now().addSecs((*token)["expires_in"].toInteger()),
                        .userInfo = *token});
            });
    }

    /// The stand-in server speaks one shape; each kit hands the profile on in its platform's.
    QJsonObject inPlatformShape(const QJsonObject &profile) const
    {
        const int sex = profile["sex"].toInt();
        switch (m_platform) {
        case ThirdLoginPlatform::QQ:
            // The keys are the ones that getUserInfoResponse reads, so both places must change
            // together.
            return {{"nickname", profile["nickname"]},
                    {"gender", sex == 1 ? "男" : "女"},
                    {"figureurl_qq_2", profile["headimgurl"]}};
        case ThirdLoginPlatform::SinaWeibo:
            // Sex 1 becomes m, 2 becomes f, and 0, a missing value or another number becomes n.
            // The server's whole profile goes along under originParaDict and ends up as the user's
            // rawData.
            return {{"screenName", profile["nickname"]},
                    {"profileImageUrl", profile["headimgurl"]},
                    {"gender", sex == 1   ? "m"
                               : sex == 2 ? "f"
                                          : "n"},
                    {"originParaDict", profile}};
        case ThirdLoginPlatform::WeChat:
            return profile;
        }
        return profile;
    }

    ThirdLoginPlatform m_platform;
    PlatformTraits m_traits;
    QString m_appKey;
};

} // namespace

std::unique_ptr<SocialSDK> makeLocalSocialSDK(ThirdLoginPlatform platform)
{
    return std::make_unique<LocalSocialSDK>(platform);
}

} // namespace ql
