/*
 * Tests the account side of the local server through the client's own request functions: signing
 * up and in, tokens, passwords, social sign-in, profile, feedback and the online shelf. Most
 * requests name no user and act for the one who signed in last, so the order of the
 * signInAsGuest() calls decides whose data is read or changed. The tests move the fixed Clock
 * forward to let tokens and mailed passwords expire without waiting. Each test builds its own
 * TestServer.
 */
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Network/Records/FeedBackInfo.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QJsonDocument>

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;

namespace {

// Gives null if the server refuses, which the tests use as a plain yes or no; where the result is
// dereferenced at once, success is taken for granted.
UserPtr signIn(const QString &name, const QString &password)
{
    return call(userLoginWithRequestCompletionBlcok, {.userName = name, .password = password})
        .resultModel;
}

// Each account gets the same mail address, whose masked form the password test expects.
UserPtr signUp(const QString &name, const QString &password)
{
    return call(registerWithRequestCompletionBlcok,
                {.userName = name, .password = password, .emailAddress = "reader@example.org"})
        .resultModel;
}

} // namespace

class ServerAccountsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each slot, so hours added by one test do not carry over into the next.
    void init() { Clock::setFixedTime(QDateTime({2026, 3, 1}, {10, 0})); }

    void keepsAccountsButNotTheirSecrets()
    {
        TestServer server;
        // The quote, semicolon and dashes would break a query or a form put together without
        // proper quoting, and the password holds characters with a meaning of their own in form
        // encoding.
        const QString name = "o'brien; --";
        const UserPtr user = signUp(name, "a&b#c%1+");
        QVERIFY(user);
        QCOMPARE(user->ctm, "2026-03-01 10:00:00");
        // The upper-case form counts as the same name and is therefore taken. The other name, 17
        // characters long, is refused too.
        QVERIFY(!signUp(name.toUpper(), "another") && !signUp("traveller12345678", "another"));

        // The account and its token must still be known after the server is started again.
        server.start();
        QCOMPARE(signIn(name, "a&b#c%1+")->tk, user->tk);
        // In a form a bare + stands for a space. If the client failed to escape it, the password
        // ending in a space would be taken for the real one.
        QVERIFY(!signIn(name, "a&b#c%1 ") && !signIn(name, ""));

        server.signInAsGuest("my-device");
        // Stopped first, so that the files are no longer being written while they are searched.
        server.stop();
        for (const QFileInfo &file : QDir(server.dataFolder()).entryInfoList(QDir::Files)) {
            // Password, device name and token may none of them be found as plain bytes in the
            // stored files.
            for (const QString &secret : {QString("a&b#c%1+"), QString("my-device"), user->tk})
                QVERIFY(!readFile(file.filePath()).contains(secret.toUtf8()));
        }
    }

    void refusesExpiredAndForgedTokens()
    {
        TestServer server;
        server.signInAsGuest("victim");
        const UserPtr user = server.signInAsGuest();
        const QString token = user->tk;
        // Returns the raw reply, in which the two outcomes cannot be confused: "rs":1 is not part
        // of "rs":-1.
        const auto state = [] { return call(getUserinfoWithRequestCompletionBlcok).resultStr; };

        // The user object is shared with the client, so editing tk changes what the next request
        // sends. Only the first two characters are replaced; the rest stays as it was issued.
        user->tk.replace(0, 2, "31");
        QVERIFY(state().contains(R"("rs":-1)"));
        user->tk = token;
        // Signed in at 10:00, the token still works at 21:00. Another 13 hours make it 10:00 on
        // the next day, 24 hours after signing in, and it is refused.
        Clock::setFixedTime(Clock::now().addSecs(11 * 3600));
        QVERIFY(state().contains(R"("rs":1)"));
        Clock::setFixedTime(Clock::now().addSecs(13 * 3600));
        QVERIFY(state().contains(R"("rs":-1)"));

        // Signing in again from the same device leads back to the same account, now with a token
        // that works.
        QCOMPARE(server.signInAsGuest()->un, user->un);
        QVERIFY(state().contains(R"("rs":1)"));
    }

    void letsAGuestSetAPasswordAndThenGuardsIt()
    {
        TestServer server;
        const UserPtr guest = server.signInAsGuest();
        QVERIFY(guest->un.contains(QRegularExpression("^书友\\d+$")));
        // A guest has no password yet, but an empty one must not open the account from outside.
        QVERIFY(!signIn(guest->unId, ""));

        const auto change = [](const QString &from, const QString &to) {
            return call(changePasswordWithRequestCompletionBlcok, {.npw = to, .opw = from})
                .isSucceed;
        };
        // The order counts, as && runs from left to right: the empty old password is right only
        // until "first1" is set, the wrong one must change nothing, and "first1" must then still
        // be accepted.
        QVERIFY(change("", "first1") && !change("wrong", "second") && change("first1", "second"));
        QVERIFY(!signIn(guest->unId, "first1"));
        QCOMPARE(signIn(guest->unId, "second")->un, guest->un);
    }

    void resetsAPasswordOnlyThroughTheLetter()
    {
        TestServer server;
        signUp("forgetful", "original");
        // Reads the last line of the letter anew on each call. Both requests look in the same
        // file, so the second letter's password is expected there in place of the first.
        const auto passwordInLetter = [&server] {
            return readFile(server.dataFolder() + "/outbox/1.txt").trimmed().split('\n').last();
        };
        QVERIFY(!call(forgetPasswordWithRequestCompletionBlcok, "nobody").isSucceed);
        // The answer shows just the first letter of the mail address and its domain.
        QCOMPARE(call(forgetPasswordWithRequestCompletionBlcok, "forgetful").resultModel,
                 "r***@example.org");
        // After two hours the mailed password is no longer valid. The original works all along, so
        // asking for a letter does not by itself lock anyone out.
        Clock::setFixedTime(Clock::now().addSecs(2 * 3600));
        QVERIFY(!signIn("forgetful", passwordInLetter()) && signIn("forgetful", "original"));

        call(forgetPasswordWithRequestCompletionBlcok, "forgetful");
        // Signing in with the mailed password comes first because that is what puts the original
        // one out of use.
        QVERIFY(signIn("forgetful", passwordInLetter()) && !signIn("forgetful", "original"));
    }

    void signsInThroughTheSocialStandIn()
    {
        TestServer server;
        // Gives an empty object for a body that is not a JSON object.
        const auto get = [&server](const QString &path) {
            return QJsonDocument::fromJson(bodyAt(server.url("/sns/" + path))).object();
        };
        const QString code = get("authorize?platform=weixin&device=d").value("code").toString();
        // The code has to be exchanged for an access token first; used directly as a token it
        // brings an error.
        QVERIFY(get("userinfo?access_token=" + code).contains("errcode"));
        const QJsonObject grant = get("oauth2/access_token?code=" + code);
        const QJsonObject profile =
            get("userinfo?access_token=" + grant["access_token"].toString());
        QCOMPARE(profile["openid"], grant["openid"]);

        // The account is tied to the unionid, and sending the same request twice must find the
        // same account instead of making a second one.
        const LoginAndRegisterRequest request{.thirdUserId = grant["unionid"].toString(),
                                              .thirdType = "weixin",
                                              .nickName = profile["nickname"].toString()};
        const UserPtr user = call(thirdLoginWithRequestCompletionBlcok, request).resultModel;
        QCOMPARE(call(thirdLoginWithRequestCompletionBlcok, request).resultModel->un, user->un);
        user->unId = request.thirdUserId;
        // Makes this user the current one, so that the request below asks for the right profile.
        UserManager2::cacheUser(user);
        QVERIFY(call(getUserinfoWithRequestCompletionBlcok)
                    .resultModel->nickname.startsWith("微信读者"));
    }

    void keepsProfileAndFeedback()
    {
        TestServer server;
        server.signInAsGuest();
        call(upDateUserInfoWithRequestCompletionBlcok, {.email = "a+b@c.org", .nn = "墨 & 屿"});
        // Sends the picture alone; the mail address and nickname set before must survive it.
        call(upDateUserInfoWithRequestCompletionBlcok, {.ic = "http://a/1.png?x=1"});
        call(submitUserLabelsWithRequestCompletionBlcok, {.sex = "0"});
        const UserPtr user = call(getUserinfoWithRequestCompletionBlcok).resultModel;
        QCOMPARE(QStringList({user->email, user->nickname, user->profileImage, user->sex}),
                 QStringList({"a+b@c.org", "墨 & 屿", "http://a/1.png?x=1", "0"}));

        call(feedBackUpWithRequestCompletionBlcok, {.usgt = "很好\n100%"});
        const auto messages = call(feedBackDownWithRequestCompletionBlcok).resultModel;
        QCOMPARE(messages.size(), 1);
        // The uid is 1, followed by the text with its line feed and percent sign intact.
        QCOMPARE(messages[0]->uid + messages[0]->nvContent, "1很好\n100%");
        server.signInAsGuest("another");
        QVERIFY(call(feedBackDownWithRequestCompletionBlcok).resultModel.isEmpty());
    }

    void keepsAShelfForEachAccount()
    {
        TestServer server;
        const auto shelf = [] {
            return call(getOnlineBookShelfWithRequestCompletionBlcok).resultModel;
        };
        const AddOnlineBookRequest book{.bkid = "1001", .bn = "灯塔", .lrc = "0", .lrp = "5"};
        server.signInAsGuest();
        const QString entry = call(addOnlineBookWithRequestCompletionBlcok, book).resultModel;
        // Changes lrc alone, and lrp has to keep its 5.
        QVERIFY(call(updateOnlineBookWithRequestCompletionBlcok, {.bsid = entry, .lrc = "3"})
                    .isSucceed);
        // Adding the same book again returns the existing entry, and must not set lrc back from
        // "3" to the "0" in the request.
        QCOMPARE(call(addOnlineBookWithRequestCompletionBlcok, book).resultModel, entry);

        server.signInAsGuest("intruder");
        QVERIFY(shelf().isEmpty());
        QVERIFY(!call(updateOnlineBookWithRequestCompletionBlcok, {.bsid = entry, .lrc = "9"})
                     .isSucceed);
        // The result is not looked at here; the owner's shelf, which still holds one book below,
        // shows that nothing was deleted.
        call(deleteOnlineBookWithRequestCompletionBlcok, entry);

        server.signInAsGuest();
        QCOMPARE(shelf().size(), 1);
        const OnlineBookInfoPtr info = shelf().first();
        // The "3" proves that neither the second adding nor the other reader's "9" got through.
        QCOMPARE(QStringList({info->bsid, info->bn, info->lrc, info->lrp}),
                 QStringList({entry, "灯塔", "3", "5"}));
        call(deleteOnlineBookWithRequestCompletionBlcok, entry);
        QVERIFY(shelf().isEmpty());
    }
};

QL_TEST(ServerAccountsTest)
#include "ServerAccountsTest.moc"
