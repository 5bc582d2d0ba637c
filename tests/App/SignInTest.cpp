#include "Account/Login/QuillaneLoginVC.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QTemporaryDir>

using namespace ql;
using namespace ql::test;

class SignInTest : public QObject
{
    Q_OBJECT

private slots:
    void guestGoesThroughTheChooserToTheTabs()
    {
        QTemporaryDir home;
        QVERIFY(runInChildProcess("signInAsGuest", home.path()));
        QVERIFY(runInChildProcess("nextLaunchWithoutServer", home.path()));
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
        QVERIFY(waitUntil([&] { return !app.server.requests("submituserlabel").isEmpty(); }));
        QCOMPARE(app.server.requests("submituserlabel").last().text("s"), "0");
    }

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
