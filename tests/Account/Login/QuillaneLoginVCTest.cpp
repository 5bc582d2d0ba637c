/*
 * Drives the login screen from its fields and buttons to the answer of a TestServer. Success shows
 * as a request for a new root, which RecordingDelegate notes down, and failure shows as a toast.
 * The cached user and the list of earlier accounts are shared by all the tests, so both are
 * emptied before each one. The delegate has to be made current before the login button is clicked.
 */
#include "Account/Login/QuillaneLoginVC.h"
#include "Account/Forms/FieldBox.h"
#include "Account/Manager/AccountManager.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Ui/Button.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// Records the root that a sign-in asks for.
class RecordingDelegate : public AppDelegate
{
public:
    // Notes the request and does nothing more, so the login screen stays in place and can still be
    // inspected.
    void changeRootViewController(RootKind kind) override { roots.append(kind); }
    QList<RootKind> roots;
};

} // namespace

// The fields are filled with setText(): in this window the harness's input method reaches only
// some fields. The buttons, the drop-down and the answers go through real clicks and the server.

class QuillaneLoginVCTest : public QObject
{
    Q_OBJECT

private slots:
    // Without this, an account made by one test would appear in the drop-down of the next.
    void init()
    {
        UserManager2::cacheUser(nullptr);
        QLDefaultCacheManager::cacheAccountList({});
    }

    void emptyFieldsSendNothing()
    {
        TestServer server;
        auto *screen = new QuillaneLoginVC;
        showScreen(screen);
        ToastLog toasts;
        // The name alone is filled in. The missing password must stop the login before a request
        // is sent.
        widgetsOf<FieldBox>(screen)[0]->field()->setText("reader_06");
        click(buttonOf(screen, "登录"));
        QVERIFY(toasts.waitFor("账号或密码不能为空"));
        QVERIFY(server.requests("login").isEmpty());
    }

    void refusalShowsTheServersMessageAndStays()
    {
        TestServer server;
        server.answerWith("login", QByteArray(R"({"rs":0,"em":"用户名或密码错误"})"));
        auto *screen = new QuillaneLoginVC;
        showScreen(screen);
        const QList<FieldBox *> boxes = widgetsOf<FieldBox>(screen);
        boxes[0]->field()->setText("reader_06");
        boxes[1]->field()->setText("wrong-one");
        RecordingDelegate delegate;
        delegate.makeCurrent();
        ToastLog toasts;
        click(buttonOf(screen, "登录"));
        QVERIFY(toasts.waitFor("用户名或密码错误"));
        // A refusal must neither leave the screen nor clear the typed password, so that the reader
        // can correct it.
        QVERIFY(delegate.roots.isEmpty());
        QCOMPARE(boxes[1]->text(), "wrong-one");
    }

    void earlierAccountSignsInToTheTabs()
    {
        TestServer server;
        std::optional<bool> made;
        // Signing up puts the name into the list of earlier accounts, which init() has emptied.
        // The drop-down below offers it from there.
        UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
            "reader_07", "a&b#c%1+", {},
            [&](bool succeeded, const QString &) { made = succeeded; });
        QVERIFY(waitUntil([&] { return made.has_value(); }));
        QVERIFY(*made);
        // Made a minute ago, so no longer new.
        Clock::setFixedTime(QDateTime::currentDateTime().addSecs(120));

        auto *screen = new QuillaneLoginVC;
        showScreen(screen);
        click(buttonOf(screen, "更多账号"));
        QVERIFY(clickText("reader_07"));
        const QList<FieldBox *> boxes = widgetsOf<FieldBox>(screen);
        QCOMPARE(boxes[0]->text(), "reader_07");
        // The test supplies the password itself after checking that the drop-down filled in the
        // name.
        boxes[1]->field()->setText("a&b#c%1+");
        RecordingDelegate delegate;
        delegate.makeCurrent();
        click(buttonOf(screen, "登录"));
        QVERIFY(waitUntil([&] { return !delegate.roots.isEmpty(); }));
        // Compares the whole list, so a second request for a root would fail here too. The clock
        // was moved on by 120 seconds because a new account may be led elsewhere than to the tabs.
        QCOMPARE(delegate.roots, QList<RootKind>{RootKind::Tabs});
        QCOMPARE(UserManager2::cachedUser()->unId, "reader_07");
        // The fixed time outlives this test and init() does not reset it, so the real clock is put
        // back here.
        Clock::setFixedTime(std::nullopt);
    }
};

QL_TEST(QuillaneLoginVCTest)
#include "QuillaneLoginVCTest.moc"
