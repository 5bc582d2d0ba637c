/*
 * Plays successive launches of the app as child processes that share one home folder, so the
 * second launch has only what the first left behind. Two slots are the tests proper; each runs two
 * other slots by name, in order. Those steps are slots so that a child can start at them, and
 * their opening macro keeps them to child processes.
 */
#include "Account/Login/QuillaneLoginVC.h"
#include "Account/Manager/AccountManager.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QTemporaryDir>

using namespace ql;
using namespace ql::test;

class SignInTest : public QObject
{
    Q_OBJECT

private slots:
    // The folder is deleted when home goes out of scope, so both launches have to run inside this
    // function. The strings must match the slot names.
    void guestGoesThroughTheChooserToTheTabs()
    {
        QTemporaryDir home;
        QVERIFY(runInChildProcess("signInAsGuest", home.path()));
        QVERIFY(runInChildProcess("nextLaunchWithoutServer", home.path()));
    }

    void accountRenewsAfterARestart()
    {
        QTemporaryDir home;
        QVERIFY(runInChildProcess("signUpWithAwkwardPassword", home.path()));
        QVERIFY(runInChildProcess("renewADayLater", home.path()));
    }

    // The password holds characters with a meaning in URL-encoded forms: unescaped, "&" would end
    // the field and "+" would read as a space.
    void signUpWithAwkwardPassword()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::SignedOut);
        // Empty means no answer yet, so the wait also ends on a failed sign-up, which the next
        // check then reports.
        std::optional<bool> succeeded;
        UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
            "reader_02", "a&b#c%1+", {},
            [&](bool success, const QString &) { succeeded = success; });
        QVERIFY(waitUntil([&] { return succeeded.has_value(); }));
        QVERIFY(*succeeded);
    }

    void renewADayLater()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        const UserPtr user = UserManager2::cachedUser();
        QVERIFY(user);
        QCOMPARE(user->loginType(), UserLoginType::Account);
        // The launch renews with the password that the keychain kept.
        QVERIFY(waitUntil([&] { return !app.server.requests("login").isEmpty(); }));
        const server::Request renewal = app.server.requests("login").last();
        QCOMPARE(renewal.text("un"), "reader_02");
        QCOMPARE(renewal.text("pw"), "a&b#c%1+");
    }

    void signInAsGuest()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::SignedOut);
        QVERIFY(waitFor<QuillaneLoginVC>());
        QVERIFY(clickText("游客登录"));
        QVERIFY(clickText("继续游客登录"));
        QVERIFY(waitFor<SexChooseVC>());
        QVERIFY(clickText("女生小说"));
        QVERIFY(waitUntil([&] { return app.tabBar() != nullptr; }));
        QCOMPARE(UserManager2::cachedUser()->sex, "0");
        // The shelf of the user signed in since the launch fetches the online shelf.
        QVERIFY(
            waitUntil([&] { return !app.server.requests("getuseronlinebookshelfs").isEmpty(); }));
        // The choice is checked twice, in the cached user and in what the server was sent.
        QVERIFY(waitUntil([&] { return !app.server.requests("submituserlabel").isEmpty(); }));
        QCOMPARE(app.server.requests("submituserlabel").last().text("s"), "0");
    }

    // Relies on the guest left by signInAsGuest. The launch is held back until the server has
    // stopped, so the tabs can come up only from what is stored.
    void nextLaunchWithoutServer()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::Later);
        app.server.stop();
        app.launch();
        app.skipLaunchScreen();
        QVERIFY(waitUntil([&] { return app.tabBar() != nullptr; }));
        QVERIFY(!find<QuillaneLoginVC>());
        QVERIFY(UserManager2::cachedUser()->unId.startsWith("traveller"));
    }
};

QL_TEST(SignInTest)
#include "SignInTest.moc"
