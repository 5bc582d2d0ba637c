/*
 * Tests signing in and sharing through the social kits, from the kit's answer to the state, user
 * or error that the caller gets. ScriptedSDK answers within the call with values set beforehand,
 * and Report keeps what the handler was told. The kits sit in static slots, one for each platform,
 * so init() empties them before each test, and a test installs the kit it needs before it starts a
 * request. The last three tests go on through UserManager2 to the test server, two of them by way
 * of the local kit's consent sheet.
 */
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Account/Manager/AccountManager.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/SocialSDK.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QBuffer>
#include <QRandomGenerator>

using namespace ql;
using namespace ql::test;

namespace {

/// A kit that answers at once with what the test has set.
class ScriptedSDK : public SocialSDK
{
public:
    void registerApp(const QString &) override {}
    bool isInstalled() const override { return true; }
    bool handleOpenURL(const QUrl &) override { return false; }

    void authorize(std::function<void(const Authorization &)> answer) override
    {
        // Counted before the answer, because the answer runs the caller's code at once and that
        // code may ask again.
        ++authorizations;
        answer(authorization);
    }

    void requestProfile(const QString &, const QString &,
                        std::function<void(const Profile &)> answer) override
    {
        answer(profile);
    }

    void send(const Message &message, std::function<void(const Delivery &)> answer) override
    {
        // The message is stored before the answer, so it can be read as soon as a handler reports.
        // Sending always succeeds here; a test that expects a refusal checks that this list stayed
        // empty.
        sent.append(message);
        answer({.outcome = Outcome::Granted});
    }

    Authorization authorization;
    Profile profile;
    int authorizations = 0;
    QList<Message> sent;
};

/// The state, the user and the error of the one report a handler got.
struct Report
{
    // Empty until the handler has run, which is how wait() knows that a report has come.
    std::optional<ThirdLoginState> state;
    SSDKUserPtr user;
    std::optional<Error> error;

    // The handler writes into this object through its address, so the Report must stay in place
    // and outlive the request.
    ThirdLoginStateChangedHandler handler()
    {
        return [this](ThirdLoginState reported, const ThirdLoginObject &object,
                      const std::optional<Error> &failure) {
            state = reported;
            // The object can hold something other than a user. get_if then gives null, and user is
            // cleared instead of keeping an earlier value.
            const auto *found = std::get_if<SSDKUserPtr>(&object);
            user = found ? *found : nullptr;
            error = failure;
        };
    }

    // Returns at once if the report came during the request itself, and false if none came in
    // time.
    [[nodiscard]] bool wait() const
    {
        return waitUntil([this] { return state.has_value(); });
    }
};

// Builds a successful authorization that by default runs out an hour from now. The default is
// worked out anew at each call. Passing QDateTime() gives a grant without an expiry.
SocialSDK::Authorization granted(QDateTime expiry = Clock::now().addSecs(3600))
{
    return {.outcome = SocialSDK::Outcome::Granted,
            .userId = "user:1/2",
            .accessToken = "token",
            .expirationDate = expiry};
}

ScriptedSDK &installScripted(ThirdLoginPlatform platform)
{
    auto sdk = std::make_unique<ScriptedSDK>();
    // The reference has to be taken before the move, which leaves the local pointer empty. The
    // slot owns the kit from then on, so the reference is good only until another kit, or none, is
    // installed for that platform.
    ScriptedSDK &scripted = *sdk;
    ThirdLoginSDK::installSDK(platform, std::move(sdk));
    return scripted;
}

// Encodes the picture in memory, to give the exact bytes that a result is compared with.
QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return data;
}

} // namespace

class ThirdLoginSDKTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (ThirdLoginPlatform platform :
             {ThirdLoginPlatform::SinaWeibo, ThirdLoginPlatform::WeChat, ThirdLoginPlatform::QQ}) {
            // An empty slot and a forgotten authorization give each test the same start. The test
            // of the missing kit relies on this, as it installs nothing itself.
            ThirdLoginSDK::installSDK(platform, nullptr);
            ThirdLoginSDK::cancelAuthorize(platform);
        }
    }

    void refusalsReachTheHandler_data()
    {
        QTest::addColumn<ThirdLoginPlatform>("platform");
        QTest::addColumn<SocialSDK::Outcome>("outcome");
        QTest::addColumn<int>("code");
        QTest::addColumn<ThirdLoginState>("state");
        using enum SocialSDK::Outcome;
        QTest::newRow("WeChat cancelled")
            << ThirdLoginPlatform::WeChat << Cancelled << -2 << ThirdLoginState::Failure;
        // Only Weibo passes a cancellation on as Cancelled. WeChat and QQ report the same outcome
        // as Failure.
        QTest::newRow("Weibo cancelled")
            << ThirdLoginPlatform::SinaWeibo << Cancelled << -1 << ThirdLoginState::Cancelled;
        QTest::newRow("Weibo failed")
            << ThirdLoginPlatform::SinaWeibo << Failed << -3 << ThirdLoginState::Failure;
        QTest::newRow("QQ cancelled")
            << ThirdLoginPlatform::QQ << Cancelled << -2 << ThirdLoginState::Failure;
    }

    void refusalsReachTheHandler()
    {
        QFETCH(ThirdLoginPlatform, platform);
        QFETCH(SocialSDK::Outcome, outcome);
        QFETCH(int, code);
        QFETCH(ThirdLoginState, state);
        installScripted(platform).authorization = {.outcome = outcome, .code = code};
        Report report;
        ThirdLoginSDK::getUserInfoOnStateChanged(platform, report.handler());
        QVERIFY(report.wait());
        QCOMPARE(*report.state, state);
    }

    void missingKitReportsFailure()
    {
        for (ThirdLoginPlatform platform :
             {ThirdLoginPlatform::SinaWeibo, ThirdLoginPlatform::WeChat, ThirdLoginPlatform::QQ}) {
            // A new Report for each platform, since a state left from the previous one would end
            // the wait at once.
            Report report;
            ThirdLoginSDK::getUserInfoOnStateChanged(platform, report.handler());
            QVERIFY(report.wait());
            QCOMPARE(*report.state, ThirdLoginState::Failure);
        }
    }

    void signInWithoutExpiryAuthorisesOnceAndFails()
    {
        ScriptedSDK &qq = installScripted(ThirdLoginPlatform::QQ);
        // The kit grants access and has a profile, but the expiry is an invalid date, and the
        // sign-in is expected to fail for it.
        qq.authorization = granted(QDateTime());
        qq.profile.values = {{"nickname", "读者"}};
        Report report;
        ThirdLoginSDK::getUserInfoOnStateChanged(ThirdLoginPlatform::QQ, report.handler());
        QVERIFY(report.wait());
        QCOMPARE(*report.state, ThirdLoginState::Failure);
        // A count of one shows that the unusable grant did not set off a second round of
        // authorization.
        QCOMPARE(qq.authorizations, 1);
    }

    void qqProfileGivesTheGender_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<SSDKGender>("expected");
        QTest::newRow("male") << "男" << SSDKGender::Male;
        QTest::newRow("female") << "女" << SSDKGender::Female;
        // An empty gender is expected to read as Female, the same as 女.
        QTest::newRow("empty") << "" << SSDKGender::Female;
    }

    void qqProfileGivesTheGender()
    {
        QFETCH(QString, gender);
        QFETCH(SSDKGender, expected);
        ScriptedSDK &qq = installScripted(ThirdLoginPlatform::QQ);
        qq.authorization = granted();
        qq.profile.values = {{"nickname", "读者"}, {"gender", gender}, {"figureurl_qq_2", "a"}};
        Report report;
        ThirdLoginSDK::getUserInfoOnStateChanged(ThirdLoginPlatform::QQ, report.handler());
        QVERIFY(report.wait());
        QCOMPARE(*report.state, ThirdLoginState::Success);
        QCOMPARE(report.user->gender, expected);
        QCOMPARE(report.user->nickname, "读者");
    }

    void weiboStatusIsCut_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("status");
        QTest::newRow("139") << QString(139, 'a') << QString(139, 'a');
        // A text of 140 characters is cut to 136 and three dots, which makes 139, the length that
        // the row above still passes whole. An empty text goes out as a single space.
        QTest::newRow("140") << QString(140, 'a') << QString(136, 'a') + "...";
        QTest::newRow("empty") << ""
                               << " ";
    }

    void weiboStatusIsCut()
    {
        QFETCH(QString, content);
        QFETCH(QString, status);
        ScriptedSDK &weibo = installScripted(ThirdLoginPlatform::SinaWeibo);
        weibo.authorization = granted();
        QImage picture(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled to give the same picture on each run.
        picture.fill(Qt::red);
        Report report;
        ThirdLoginSDK::shareParametersOnStateChanged(
            ThirdLoginShareTarget::SinaWeibo,
            SSDKSetupShareParamsByTextImageUrlTitleType(content, picture, "https://a.example/b",
                                                        "书名", ThirdLoginContentType::WebPage),
            report.handler());
        QVERIFY(report.wait());
        QCOMPARE(*report.state, ThirdLoginState::Success);
        QCOMPARE(weibo.sent.last().text, status);
        // The content is set up as a web page with an address, yet the message for Weibo must not
        // carry one in its url.
        QVERIFY(weibo.sent.last().url.isEmpty());
    }

    void shareNeedsAPictureFromTheWeb_data()
    {
        QTest::addColumn<SharePicture>("image");
        // No picture at all, unlike the last row, which does hold a QImage, but a null one. Both
        // have to be refused.
        QTest::newRow("none") << SharePicture();
        QTest::newRow("file") << SharePicture(QUrl("file:///etc/passwd"));
        QTest::newRow("path") << SharePicture(QUrl("/etc/passwd"));
        // This has no scheme and is only a relative path. A test for the first four letters would
        // take it for a web address.
        QTest::newRow("text beginning with http") << SharePicture(QUrl("httpfoo"));
        QTest::newRow("null image") << SharePicture(QImage());
    }

    void shareNeedsAPictureFromTheWeb()
    {
        QFETCH(SharePicture, image);
        ScriptedSDK &weChat = installScripted(ThirdLoginPlatform::WeChat);
        Report report;
        ThirdLoginSDK::shareParametersOnStateChanged(
            ThirdLoginShareTarget::WeChatSession,
            SSDKSetupShareParamsByTextImageUrlTitleType("文字", image, "https://a.example/b",
                                                        "书名", ThirdLoginContentType::WebPage),
            report.handler());
        QVERIFY(report.wait());
        QCOMPARE(*report.state, ThirdLoginState::Failure);
        QCOMPARE(report.error->domain, "ThirdLoginSDKShareParamError");
        // The refusal has to come before the kit is used, so nothing may have been handed to it.
        QVERIFY(weChat.sent.isEmpty());
    }

    void picturesAreFittedToTheirLimit()
    {
        QImage small(16, 16, QImage::Format_RGB32);
        small.fill(Qt::blue);
        // A small picture of one colour is far below the limit, so the result must be the plain
        // encoding at quality 90, byte for byte.
        QCOMPARE(ThirdLoginSDK::imageDataWithImageFixedLength(small, 32'768), jpeg(small, 90));

        // Random pixels hardly compress. 640,000 of them take far more than 32'768 bytes at
        // quality 90, so the function has to bring the size down. The noise differs from run to
        // run.
        QImage noise(800, 800, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate());
        }
        const QByteArray fitted = ThirdLoginSDK::imageDataWithImageFixedLength(noise, 32'768);
        // Without this check, an empty result would pass the size limit below.
        QVERIFY(!fitted.isEmpty());
        QVERIFY(fitted.size() <= 32'768);
    }

    void weChatSignInThroughTheStandInKeysTheUnionId()
    {
        TestServer server;
        showWindow();
        ThirdLoginSDK::installSDK(ThirdLoginPlatform::WeChat,
                                  makeLocalSocialSDK(ThirdLoginPlatform::WeChat));
        // Stays empty until the completion block has run, so one variable tells both that the
        // sign-in has ended and how.
        std::optional<std::pair<bool, QString>> outcome;
        UserManager2::signInByThirdPartyAccountCompletionBlock(
            ThirdLoginPlatform::WeChat,
            [&](bool succeeded, const QString &message) { outcome.emplace(succeeded, message); });
        QVERIFY(waitForText("本地替身"));
        QVERIFY(clickText("允许"));
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QVERIFY2(outcome->first, qPrintable(outcome->second));
        const UserPtr user = UserManager2::cachedUser();
        QCOMPARE(user->thirdType, "weixin");
        QCOMPARE(user->loginType(), UserLoginType::ThirdParty);
        // The account is keyed by the stripped form of the platform's user id, not by the id as
        // the platform gave it.
        QCOMPARE(user->unId, strippedAccountKey(user->thirdUserId));
        QVERIFY(!user->tk.isEmpty());
    }

    void socialAnswerWithoutTokenFails()
    {
        TestServer server;
        ScriptedSDK &qq = installScripted(ThirdLoginPlatform::QQ);
        qq.authorization = granted();
        qq.profile.values = {{"nickname", "读者"}, {"gender", "男"}};
        // The answer reports success with rs 1 and names a user, but has no token. The sign-in
        // must still count as failed.
        server.answerWith("login", QByteArray(R"({"rs":1,"dt":[{"un":"书友1"}]})"));
        const UserPtr before = UserManager2::cachedUser();
        std::optional<std::pair<bool, QString>> outcome;
        UserManager2::signInByThirdPartyAccountCompletionBlock(
            ThirdLoginPlatform::QQ,
            [&](bool succeeded, const QString &message) { outcome.emplace(succeeded, message); });
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QCOMPARE(*outcome, std::make_pair(false, QString("登录失败")));
        // The user from before the attempt has to be the cached one still, so the incomplete
        // answer must not have replaced it.
        QCOMPARE(UserManager2::cachedUser(), before);
    }

    void cancelledConsentFailsTheSignIn()
    {
        TestServer server;
        showWindow();
        ThirdLoginSDK::installSDK(ThirdLoginPlatform::QQ,
                                  makeLocalSocialSDK(ThirdLoginPlatform::QQ));
        std::optional<std::pair<bool, QString>> outcome;
        UserManager2::signInByThirdPartyAccountCompletionBlock(
            ThirdLoginPlatform::QQ,
            [&](bool succeeded, const QString &message) { outcome.emplace(succeeded, message); });
        QVERIFY(clickText("取消"));
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QCOMPARE(*outcome, std::make_pair(false, QString("登录失败")));
        // Cancelling ends the sign-in at the consent sheet, before anything is asked of the
        // server.
        QVERIFY(server.requests("login").isEmpty());
    }
};

QL_TEST(ThirdLoginSDKTest)
#include "ThirdLoginSDKTest.moc"
