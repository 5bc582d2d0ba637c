/*
 * Tests the screens for changing a password and for asking for a reset mail, from typed text to
 * the request that a TestServer receives. Fields are found by their order on the screen, with the
 * old password first and the new one second. Input that fails the checks must show a toast and
 * send nothing, whereas an answer from the server decides the message for input that passes. A
 * ToastLog is set up before the click that it watches.
 */
#include "Account/Forms/FieldBox.h"
#include "Account/Manager/AccountManager.h"
#include "Account/Password/ChangePasswordVC.h"
#include "Account/Password/FindPasswardVC.h"
#include "Platform/Ui/Button.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

QList<FieldBox *> boxesOf(Screen *screen)
{
    return widgetsOf<FieldBox>(screen);
}

// QFAIL marks the test as failed and returns from this helper, so a missing button is not clicked.
// The calling test goes on with its next line.
void clickButton(Screen *screen, const QString &title)
{
    Button *button = buttonOf(screen, title);
    if (!button)
        QFAIL("No such button");
    click(button);
}

// Makes a real account on the test server and returns the cached user, or null if the sign-up is
// refused or gets no answer in time.
UserPtr signUp(const QString &name, const QString &password)
{
    std::optional<bool> succeeded;
    UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
        name, password, {}, [&](bool success, const QString &) { succeeded = success; });
    // The order matters: the result is read only after the wait has found one.
    if (!waitUntil([&] { return succeeded.has_value(); }) || !*succeeded)
        return nullptr;
    return UserManager2::cachedUser();
}

} // namespace

class PasswordScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void changeKeepsThePasswordThatWasSent()
    {
        TestServer server;
        // Needs a real account, because the server's normal answer is used here and the change
        // starts from the old password.
        const UserPtr user = signUp("reader_03", "old-secret");
        QVERIFY(user);
        auto *screen = new ChangePasswordVC;
        showScreen(screen);
        const QList<FieldBox *> boxes = boxesOf(screen);
        typeInto(boxes[0]->field(), "old-secret");
        typeInto(boxes[1]->field(), "a&b#c%1+");
        ToastLog toasts;
        clickButton(screen, "确认修改");
        // Edited while the request is under way.
        boxes[1]->field()->setText("something else");
        QVERIFY(toasts.waitFor("修改成功"));
        // The field now reads "something else", so this holds only if the password is stored from
        // the request and not read from the field again. Otherwise the next renewal would sign in
        // with a password that the server does not know.
        QCOMPARE(UserManager2::cachedUser()->psd, "a&b#c%1+");
        QCOMPARE(server.requests("changepassword").last().text("npw"), "a&b#c%1+");
    }

    void changeRefusals_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // An empty answer in this table means that the screen refuses by itself and no request is
        // expected.
        QTest::newRow("both empty") << ""
                                    << "" << QByteArray() << "原密码或新密码不能为空";
        QTest::newRow("new one empty") << "abc"
                                       << "" << QByteArray() << "原密码或新密码不能为空";
        QTest::newRow("five characters") << "abc"
                                         << "abcde" << QByteArray() << "新密码格式不对，请重新填写";
        // Six characters pass the check of the format, so these last rows get as far as the
        // server.
        QTest::newRow("refused without a message")
            << "abc"
            << "abcdef" << QByteArray(R"({"rs":0})") << "请求失败";
        QTest::newRow("refused with one")
            << "abc"
            << "abcdef" << QByteArray(R"({"rs":0,"em":"原密码错误"})") << "原密码错误";
    }

    void changeRefusals()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        TestServer server;
        // A guest will do, since the rows that reach the server get a prepared answer.
        server.signInAsGuest();
        if (!answer.isEmpty())
            server.answerWith("changepassword", answer);
        auto *screen = new ChangePasswordVC;
        showScreen(screen);
        const QList<FieldBox *> boxes = boxesOf(screen);
        boxes[0]->field()->setText(oldPassword);
        boxes[1]->field()->setText(newPassword);
        ToastLog toasts;
        clickButton(screen, "确认修改");
        QVERIFY2(toasts.waitFor(message), qPrintable(toasts.texts.join(',')));
        // The mark on the new password's field belongs to a wrong format. Empty fields and
        // refusals by the server show a toast without it.
        QCOMPARE(boxes[1]->isErrorShown(), message == "新密码格式不对，请重新填写");
        QCOMPARE(server.requests("changepassword").isEmpty(), answer.isEmpty());
    }

    void findPasswordSendsTheNameAsOneValue()
    {
        TestServer server;
        auto *screen = new FindPasswardVC;
        showScreen(screen);
        FieldBox *box = boxesOf(screen).first();
        ToastLog toasts;
        clickButton(screen, "发送重置邮件");
        QVERIFY(toasts.waitFor("请输入用户名"));
        QVERIFY(box->isErrorShown());
        QVERIFY(server.requests("forgetpassword").isEmpty());

        typeInto(box->field(), "a&b=c");
        // Typing takes the error mark away again, before the button is clicked a second time.
        QVERIFY(!box->isErrorShown());
        clickButton(screen, "发送重置邮件");
        QVERIFY(waitUntil([&] { return !server.requests("forgetpassword").isEmpty(); }));
        // Sent without escaping, the name would split into "un" with the value "a" and a second
        // parameter "b" with the value "c".
        QCOMPARE(server.requests("forgetpassword").last().text("un"), "a&b=c");
    }
};

QL_TEST(PasswordScreensTest)
#include "PasswordScreensTest.moc"
