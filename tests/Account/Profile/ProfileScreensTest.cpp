/*
 * Drives the profile screen and its editor by clicks and typing against a test server, then judges
 * the outcome by the toasts, the top of the navigation stack, the fields sent and the cached user.
 * The server and the signed-in user must exist before the screen is built. Rows are addressed by
 * position, counted from zero: 1 opens the avatars, 2 the nickname, 3 the address and 4 the
 * password. The last test uses a scripted server instead, so that it can choose when the answer
 * arrives.
 */
#include "Account/Profile/ChangeUserInfoVC.h"
#include "Account/Profile/UserInfoCell.h"
#include "Account/Profile/UserInfoVC.h"
#include "Foundation/Config/Config.h"
#include "Platform/Ui/Button.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;

namespace {

QList<UserInfoCell *> cellsOf(Screen *screen)
{
    return widgetsOf<UserInfoCell>(screen);
}

/// Opens the editing screen of the row, types the text and saves it.
void editRow(NavigationController *stack, UserInfoCell *row, const QString &text)
{
    click(row);
    // The editor need not be on the stack when the click returns. A failed check returns from this
    // helper alone, and the caller goes on to its own next check.
    QVERIFY(waitUntil([&] { return dynamic_cast<ChangeUserInfoVC *>(stack->topScreen()); }));
    Screen *editor = stack->topScreen();
    typeInto(widgetsOf<TextField>(editor).first(), text);
    click(buttonOf(editor, "保存"));
}

// Looks the button up by its accessible name, such as "头像 5". The result is null while no such
// widget is there, which the avatar test polls for before it clicks.
QWidget *avatarButton(int number)
{
    const QString name = QString("头像 %1").arg(number);
    return findWidget([&](QWidget *widget) { return widget->accessibleName() == name; });
}

} // namespace

class ProfileScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, even one that stopped at a failed check, so the
    // flag set by the avatar test does not reach the next test.
    void cleanup() { Config::setForThisRun("IsWebTest", {}); }

    void aNicknameComesBackAsTyped()
    {
        TestServer server;
        server.signInAsGuest();
        auto *screen = new UserInfoVC;
        NavigationController *stack = showScreen(screen);
        QCOMPARE(cellsOf(screen).size(), 5);

        ToastLog toasts;
        // The space and the & matter here: an unescaped & would end the field early in a
        // form-encoded request.
        editRow(stack, cellsOf(screen)[2], "小 明&");
        QVERIFY(toasts.waitFor("修改成功"));
        QVERIFY(waitUntil([&] { return stack->topScreen() == screen; }));
        QCOMPARE(server.requests("updateuserinfo").last().text("nn"), "小 明&");
        // The rows are looked up again at each poll, so the check does not depend on a row that
        // the screen may have replaced.
        QVERIFY(waitUntil([&] { return cellsOf(screen)[2]->detail() == "小 明&"; }));
        QCOMPARE(UserManager2::cachedUser()->nickname, "小 明&");
    }

    void aMalformedAddressIsRefusedBeforeSending()
    {
        TestServer server;
        server.signInAsGuest();
        auto *screen = new UserInfoVC;
        NavigationController *stack = showScreen(screen);
        ToastLog toasts;
        editRow(stack, cellsOf(screen)[3], "a@b.c");
        QVERIFY(toasts.waitFor("格式错误"));
        // This is read after the toast, when the refusal has already been decided, so an empty
        // list means that the text never went out.
        QVERIFY(server.requests("updateuserinfo").isEmpty());
    }

    void aRefusalWithoutAMessageSaysTheRequestFailed()
    {
        TestServer server;
        server.signInAsGuest();
        // The answer carries a failing rs and no message, so the toast has to fall back on the
        // general text.
        server.answerWith("updateuserinfo", QByteArray(R"({"rs":-1})"));
        auto *screen = new UserInfoVC;
        NavigationController *stack = showScreen(screen);
        ToastLog toasts;
        editRow(stack, cellsOf(screen)[2], "书虫");
        QVERIFY2(toasts.waitFor("请求失败"), qPrintable(toasts.texts.join(',')));
        // After a refusal the editor stays on top, whereas a successful save returns to the
        // profile.
        QVERIFY(dynamic_cast<ChangeUserInfoVC *>(stack->topScreen()));
    }

    void anAvatarIsKnownByItsProductionAddress()
    {
        TestServer server;
        server.signInAsGuest();
        Config::setForThisRun("IsWebTest", 1);
        auto *screen = new UserInfoVC;
        showScreen(screen);
        ToastLog toasts;
        click(cellsOf(screen)[1]);
        QVERIFY(waitUntil([] { return avatarButton(5) != nullptr; }));
        click(avatarButton(5));
        QVERIFY(toasts.waitFor("设置成功"));
        const QString sent = server.requests("updateuserinfo").last().text("ic");
        QCOMPARE(sent, UserInfoVC::avatarAddress(5));
        // Even with IsWebTest set, the address sent has to begin with the configured storeHost.
        QVERIFY(sent.startsWith(Config::host("storeHost")));
        QVERIFY(
            waitUntil([] { return UserManager2::cachedUser()->profileImage.endsWith("/5.png"); }));
    }

    void aSocialAccountHasNoPasswordToChange()
    {
        TestServer server;
        // The third-party mark is set before the screen exists, so the screen never sees this user
        // without it.
        server.signInAsGuest()->thirdType = "3";
        auto *screen = new UserInfoVC;
        NavigationController *stack = showScreen(screen);
        ToastLog toasts;
        click(cellsOf(screen)[4]);
        QVERIFY(toasts.waitFor("第三方登录，不能修改密码"));
        QCOMPARE(stack->topScreen(), screen);
    }

    void aLateProfileIsOnlyTheAskersToKeep()
    {
        ScriptedServer scripted;
        Config::setForThisRun("contentHost", scripted.url());
        signIn("asker")->tk = "token-of-asker";
        showScreen(new UserInfoVC);
        QVERIFY(waitUntil([&] { return !scripted.requests.isEmpty(); }));
        // The user changes while the first profile request is still unanswered. Answer 0 below
        // belongs to "asker" and must not fill in the nickname of "other".
        const UserPtr other = signIn("other");
        scripted.answer(0, R"({"rs":1,"dt":[{"un":"asker","nn":"提问者"}]})");
        settle();
        // Nothing is supposed to happen, so there is no condition to wait for. The fixed pause
        // gives a wrong write time to show itself.
        QTest::qWait(200);
        QVERIFY(other->nickname.isEmpty());
        QCOMPARE(UserManager2::cachedUser(), other);
        Config::setForThisRun("contentHost", {});
    }
};

QL_TEST(ProfileScreensTest)
#include "ProfileScreensTest.moc"
