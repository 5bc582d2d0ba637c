/*
 * Tests the account manager against a TestServer: signing in as guest or by account, renewing the
 * token, the profile, newness, the new user's gift and the daily sign-in. Calls return at once and
 * report later, so a test starts one, waits for its completion, and then reads the cached user or
 * the requests the server received. Clock, cached user and account list are shared state, which
 * init() resets before each test. Time is moved by fixing the Clock instead of waiting.
 */
#include "Account/Manager/AccountManager.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Notifications.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;

namespace {

// Collects the result of one sign-in or sign-up. The callback from completion() keeps a pointer to
// this object, so it must stay where it is until the callback has run.
struct Outcome
{
    bool isDone = false;
    bool succeeded = false;
    QString message;

    UserManager2::SignInCompletion completion()
    {
        return [this](bool isSuccess, const QString &text) {
            isDone = true;
            succeeded = isSuccess;
            message = text;
        };
    }

    [[nodiscard]] bool wait() const
    {
        return waitUntil([this] { return isDone; });
    }
};

/// Waits until no renewal runs: a new one then starts and sends its sign-in.
[[nodiscard]] bool waitForRenewalToEnd(TestServer &server, const QString &operation)
{
    // If a renewal is still running, the call to refreshUserToken() sends nothing, the 200 ms pass
    // and the outer wait tries again. A request that goes out proves that the earlier renewal is
    // over. The count is taken anew in each round, so that requests from earlier rounds do not
    // pass for a new one.
    return waitUntil([&] {
        const qsizetype before = server.requests(operation).size();
        UserManager2::refreshUserToken();
        return server.requests(operation).size() > before
               || waitUntil([&] { return server.requests(operation).size() > before; }, 200);
    });
}

} // namespace

class AccountManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // The clock goes back to real time here as well, because several tests leave it fixed when
    // they end.
    void init()
    {
        Clock::setFixedTime(std::nullopt);
        UserManager2::cacheUser(nullptr);
        QLDefaultCacheManager::cacheAccountList({});
    }

    void guestIsKeyedByTheServersName()
    {
        TestServer server;
        Outcome outcome;
        UserManager2::signInByTravellerWithCompletionBlock(outcome.completion());
        QVERIFY(outcome.wait());
        QVERIFY2(outcome.succeeded, qPrintable(outcome.message));

        const UserPtr user = UserManager2::cachedUser();
        QVERIFY(user->un.startsWith("书友"));
        // The key replaces the Chinese prefix of the server's name and keeps the rest: "书友1"
        // becomes "traveller1".
        QCOMPARE(user->unId, QString(user->un).replace("书友", "traveller"));
        QCOMPARE(user->travellerType, "travellerType");
        QCOMPARE(user->loginType(), UserLoginType::Traveller);
        QVERIFY(!user->tk.isEmpty());
        // Guests never join the list of earlier accounts.
        QVERIFY(QLDefaultCacheManager::cachedAccountList().isEmpty());
    }

    void accountWithAwkwardPasswordSignsUpSignsInAndRenews()
    {
        TestServer server;
        // Each of &, #, % and + can be changed or cut off when a request is not escaped correctly.
        // The password must survive signing up, signing in and the renewal unchanged.
        const QString password = "a&b#c%1+";
        Outcome signUp;
        UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
            "reader_01", password, "reader@example.org", signUp.completion());
        QVERIFY(signUp.wait());
        QVERIFY2(signUp.succeeded, qPrintable(signUp.message));

        Outcome signIn;
        UserManager2::signInByQLAccountWithPsdCompletionBlock("reader_01", password,
                                                              signIn.completion());
        QVERIFY(signIn.wait());
        QVERIFY2(signIn.succeeded, qPrintable(signIn.message));
        const UserPtr user = UserManager2::cachedUser();
        QCOMPARE(user->unId, "reader_01");
        QCOMPARE(user->psd, password);
        // Signing up and signing in used the same name, and the list still holds it once.
        QCOMPARE(QLDefaultCacheManager::cachedAccountList(), QStringList{"reader_01"});

        // A day later the token has expired, and the renewal brings a new one unseen.
        const QString oldToken = user->tk;
        Clock::setFixedTime(QDateTime::currentDateTime().addDays(1));
        const QObject listener;
        bool isTokenChanged = false;
        // The observer is set before the renewal starts, so the notification cannot be missed.
        NotificationCenter::observe(KUserTokenChanged, &listener, [&] { isTokenChanged = true; });
        UserManager2::refreshUserToken();
        QVERIFY(waitUntil([&] { return isTokenChanged; }));
        QVERIFY(UserManager2::cachedUser()->tk != oldToken);
        // The renewal signs in again with the password kept in the cached user, since no one is
        // there to type it.
        QCOMPARE(server.requests("login").last().text("pw"), password);
    }

    void nameWithEscapedCharactersIsKeyedOnceAndSentPlain()
    {
        TestServer server;
        Outcome outcome;
        // No such account was made, and the result is not checked. What counts is the name that
        // the server receives.
        UserManager2::signInByQLAccountWithPsdCompletionBlock("a b&c", "secret1",
                                                              outcome.completion());
        QVERIFY(outcome.wait());
        QCOMPARE(server.requests("login").last().text("un"), "a b&c");
        // Turns the key back into the name by undoing the escapes: %20 is the space and %26 is the
        // ampersand.
        QCOMPARE(UserManager2::userNameOfAccountKey("a%20b%26c"), "a b&c");
    }

    void refusedSignInsReportWhy_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("server's message")
            << QByteArray(R"({"rs":0,"em":"密码错误"})") << "密码错误";
        // Without a message from the server, the manager falls back on its own text.
        QTest::newRow("no message") << QByteArray(R"({"rs":0})") << "登录失败";
        // An accepting "rs" is not enough: the sign-in also needs a user, and as the next row
        // shows, that user needs a token.
        QTest::newRow("accepted without a user") << QByteArray(R"({"rs":1,"dt":[]})") << "登录失败";
        QTest::newRow("user without a token")
            << QByteArray(R"({"rs":1,"dt":[{"un":"reader"}]})") << "登录失败";
        QTest::newRow("not JSON") << QByteArray("<html>") << "登录失败";
    }

    void refusedSignInsReportWhy()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        TestServer server;
        server.answerWith("login", answer);
        // Kept for comparison at the end: a failed sign-in must leave the cached user as it was.
        const UserPtr before = UserManager2::cachedUser();
        Outcome outcome;
        UserManager2::signInByQLAccountWithPsdCompletionBlock("reader_01", "secret1",
                                                              outcome.completion());
        QVERIFY(outcome.wait());
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.message, message);
        QCOMPARE(UserManager2::cachedUser(), before);
    }

    void unreachableServerFailsTheSignIn()
    {
        auto server = std::make_unique<TestServer>();
        // Stopping the server before the sign-in leaves nobody to answer, so the failure comes
        // from the connection and not from a reply.
        server->stop();
        Outcome outcome;
        UserManager2::signInByTravellerWithCompletionBlock(outcome.completion());
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.message, "登录失败");
    }

    void renewalForAnEarlierUserIsDropped()
    {
        TestServer server;
        const UserPtr guest = server.signInAsGuest();
        const QString guestToken = guest->tk;
        // The token "other" appears nowhere else in the test, so finding it in a user would show
        // that the late answer had been applied.
        server.answerWith("login", QByteArray(R"({"rs":1,"dt":[{"un":"书友1","tk":"other"}]})"));
        UserManager2::refreshUserToken();
        // Changes the user while the guest's renewal is under way. The answer now belongs to
        // someone who is no longer signed in.
        const UserPtr reader = signIn("reader");
        reader->tk = "reader-token";
        QVERIFY(waitUntil([&] { return !server.requests("login").isEmpty(); }));
        settle();
        // The answer must reach neither user: not the reader, who is now current, nor the guest
        // object for whom it was requested.
        QCOMPARE(UserManager2::cachedUser()->tk, "reader-token");
        QCOMPARE(guest->tk, guestToken);
        // The dropped answer still ended the renewal.
        server.answerNormally("login");
        // This would time out if dropping the answer had left the renewal marked as running,
        // because later calls would then send nothing.
        QVERIFY(waitForRenewalToEnd(server, "login"));
    }

    void expiredProfileDuringRenewalStartsNoOtherRenewal()
    {
        TestServer server;
        server.signInAsGuest();
        const QObject wiring;
        // Connects the notice of an expired token to the renewal, which makes a loop possible:
        // renewal, sign-in, profile refused with -1, notice, next renewal.
        NotificationCenter::observe(KUserTokenOverdue, &wiring, &UserManager2::refreshUserToken);
        server.answerWith("getuserinfo", QByteArray(R"({"rs":-1,"em":"请重新登录"})"));
        const qsizetype signInsBefore = server.requests("login").size();
        UserManager2::refreshUserToken();
        QVERIFY(waitUntil([&] { return !server.requests("getuserinfo").isEmpty(); }));
        // A renewal started by the refused profile would sign in again at once.
        QVERIFY(
            !waitUntil([&] { return server.requests("login").size() > signInsBefore + 1; }, 1'000));
    }

    void profileAfterSignInIsStored()
    {
        TestServer server;
        Outcome outcome;
        UserManager2::signInByTravellerWithCompletionBlock(outcome.completion());
        QVERIFY(outcome.wait());
        // Read straight after the completion with no further wait, so the profile must have been
        // fetched and stored by the time the sign-in reports success.
        const UserPtr stored = QLDefaultCacheManager::cachedUser();
        QVERIFY(stored);
        QCOMPARE(stored->ctm, UserManager2::cachedUser()->ctm);
        QVERIFY(!stored->ctm.isEmpty());
    }

    void newUserMeansMadeThisMinute_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("same second") << "2024-03-01 12:00:59"
                                     << "2024-03-01 12:00:59" << true;
        // One second apart, but in different minutes, so the user is no longer new. The calendar
        // minute is compared, not a span of sixty seconds.
        QTest::newRow("next minute") << "2024-03-01 12:00:59"
                                     << "2024-03-01 12:01:00" << false;
        // A creation time that cannot be read counts as new, and so does a missing one.
        QTest::newRow("unreadable") << "yesterday"
                                    << "2024-03-01 12:01:00" << true;
        QTest::newRow("none") << ""
                              << "2024-03-01 12:01:00" << true;
    }

    void newUserMeansMadeThisMinute()
    {
        QFETCH(QString, created);
        QFETCH(QString, now);
        QFETCH(bool, isNew);
        // Writes into the cached user itself, which isNewUser() then reads.
        signIn()->ctm = created;
        Clock::setFixedTime(QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(UserManager2::isNewUser(), isNew);
    }

    /// Judged as the account signs in and kept with it: a reader who takes longer than the minute
    /// to choose what they like, or whose program ends on that screen, is still new after it.
    void theNewnessOfASignInOutlastsTheMinuteAndARestart()
    {
        // Twenty seconds before the minute ends, so that a short step of the clock is enough to
        // leave it.
        Clock::setFixedTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 40)));
        TestServer server;
        Outcome outcome;
        UserManager2::signInByTravellerWithCompletionBlock(outcome.completion());
        QVERIFY(outcome.wait());
        QVERIFY(UserManager2::wasNewUserAtSignIn());
        // A new process shares no memory with this one, so the newness has to come from what was
        // stored.
        QVERIFY(runInChildProcess("stillNewAMinuteLater"));
    }

    void stillNewAMinuteLater()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Only 25 seconds after the sign-in at 9:00:40, but in the next minute. So isNewUser()
        // turns false while the answer kept from the sign-in stays true.
        Clock::setFixedTime(QDateTime(QDate(2026, 3, 2), QTime(9, 1, 5)));
        QVERIFY(UserManager2::cachedUser());
        QVERIFY(!UserManager2::isNewUser());
        QVERIFY(UserManager2::wasNewUserAtSignIn());
    }

    void newUserIsOfferedTheGiftOnce()
    {
        TestServer server({.offersNewUserGift = true});
        Outcome outcome;
        UserManager2::signInByTravellerWithCompletionBlock(outcome.completion());
        QVERIFY(outcome.wait());
        QStringList shown;
        std::function<void()> confirm;
        // Stands in for the dialog: it notes the text and keeps the callback, so that the test can
        // confirm when it chooses. The null result means that there is no dialog object.
        UserManager2::setNewUserGiftPresenter(
            [&](const QString &text, std::function<void()> confirmed) -> QObject * {
                shown.append(text);
                confirm = std::move(confirmed);
                return nullptr;
            });
        bool isConfirmed = false;
        UserManager2::tryToFetchNewUserGiftWithCompletionBlock(
            [&](bool yes) { isConfirmed = yes; });
        QVERIFY(waitUntil([&] { return !shown.isEmpty(); }));
        confirm();
        // Checked without waiting, so the completion has to run within confirm().
        QVERIFY(isConfirmed);

        // Claimed, it is not offered again.
        UserManager2::tryToFetchNewUserGiftWithCompletionBlock({});
        // The second call does ask the server again. Waiting for that request, and then settling,
        // gives a second offer time to appear before the count is checked.
        QVERIFY(waitUntil([&] { return server.requests("getusertask").size() == 2; }));
        settle();
        QCOMPARE(shown.size(), 1);
        // The presenter refers to local variables of this test, so it must be removed before they
        // go out of scope.
        UserManager2::setNewUserGiftPresenter({});
    }

    void dailySignInRefusedByItsRecordFails()
    {
        TestServer server;
        server.signInAsGuest();
        // The outer "rs" accepts the request, while the one inside the record refuses the sign-in,
        // and the inner one decides. The count "3" arrives as text and is reported as a number.
        server.answerWith("summitUsersign",
                          QByteArray(R"({"rs":1,"dt":[{"rs":0,"ms":"今天已签到","cc":"3"}]})"));
        std::optional<std::tuple<bool, QString, int>> outcome;
        UserManager2::userSignWithCompletionBlock(
            [&](bool succeeded, const QString &message, int count) {
                outcome.emplace(succeeded, message, count);
            });
        QVERIFY(waitUntil([&] { return outcome.has_value(); }));
        QCOMPARE(*outcome, std::make_tuple(false, QString("今天已签到"), 3));
    }
};

QL_TEST(AccountManagerTest)
#include "AccountManagerTest.moc"
