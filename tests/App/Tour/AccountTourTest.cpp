/*
 * Walks through the account screens of the running application and takes screenshots on the way,
 * from login and sign-up to profile, feedback and the developer screens. Each slot makes its own
 * Application, so none depends on the user or server of another. Within a slot the order matters,
 * because a step starts from the screen that the last one left. Hence the waits for a screen or
 * text to come or go before the next input.
 */
#include "Account/About/AboutQuillaneVC.h"
#include "Account/Feedback/FeedbackDownVC.h"
#include "Account/Feedback/FeedbackUpVC.h"
#include "Account/Forms/FieldBox.h"
#include "Account/Login/QuillaneLoginVC.h"
#include "Account/Password/ChangePasswordVC.h"
#include "Account/Password/FindPasswardVC.h"
#include "Account/Profile/UserInfoVC.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "Account/Share/ShareManager.h"
#include "Account/SignUp/QuillaneSignUpVC.h"
#include "App/Developer/TestAddBookVC.h"
#include "App/Developer/UserConfigVC.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Platform/Ui/Button.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

class AccountTourTest : public QObject
{
    Q_OBJECT

private slots:
    void signingIn()
    {
        // Cached before the launch, so that the login screen has accounts to list; the second is
        // picked below.
        QLDefaultCacheManager::cacheAccountList({"reader_01", "li_lei2024"});
        Application app(Application::Start::SignedOut);
        QVERIFY(waitFor<QuillaneLoginVC>());
        screenshot("login");
        QVERIFY(clickText("更多账号"));
        screenshot("login-accounts");
        QVERIFY(clickText("li_lei2024"));
        // The window of the whole application takes no input method's text here.
        const QList<FieldBox *> boxes = widgetsOf<FieldBox>(find<QuillaneLoginVC>());
        QVERIFY(!boxes.isEmpty());
        // Begins with a digit on purpose. It is set on the login form before sign-up opens, and
        // the refusal expected there is the one for names that begin with a digit or a Chinese
        // character.
        boxes.first()->field()->setText("1reader");

        QVERIFY(clickText("注册新账号"));
        auto *signUp = waitFor<QuillaneSignUpVC>();
        QVERIFY(signUp);
        screenshot("sign-up");
        ToastLog toasts;
        // Compares the button's whole text, because 注册新账号 on the login screen also contains 注册.
        click(findWidget([](QWidget *widget) {
            auto *button = dynamic_cast<Button *>(widget);
            return button && button->text() == "注册";
        }));
        QVERIFY2(toasts.waitFor("用户名不能以数字和中文开头"), qPrintable(toasts.texts.join(',')));
        screenshot("sign-up-refused");
        key(Qt::Key_Escape);
        // One screen left on the root stack means that sign-up has closed and login is on top
        // again.
        QVERIFY(waitUntil([&] { return app.delegate.rootNav()->screens().size() == 1; }));
        QVERIFY(waitForTextToGo("用户名不能以数字和中文开头"));

        QVERIFY(clickText("忘记密码？"));
        QVERIFY(waitFor<FindPasswardVC>());
        screenshot("find-password");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return app.delegate.rootNav()->screens().size() == 1; }));

        QVERIFY(clickText("微博"));
        QVERIFY(waitForText("本地替身"));
        screenshot("social-consent");
        QVERIFY(clickText("取消"));
        QVERIFY(waitForTextToGo("本地替身"));
        // After the cancel, neither the consent text nor a failure message may linger when the
        // guest login is tapped.
        QVERIFY(waitForTextToGo("登录失败"));

        QVERIFY(clickText("游客登录"));
        QVERIFY(waitForText("继续游客登录"));
        screenshot("guest-warning");
        QVERIFY(clickText("继续游客登录"));
        QVERIFY(waitFor<SexChooseVC>());
        screenshot("reader-preference");
        QVERIFY(clickText("跳过"));
        // tabBar() is null while signed out, so a tab bar proves that the guest got in.
        QVERIFY(waitUntil([&] { return app.tabBar() != nullptr; }));
    }

    void signedIn()
    {
        Application app;
        // Pushed straight onto the root stack, so the test needs no way through the menus.
        app.delegate.rootNav()->push(std::make_unique<ChangePasswordVC>());
        QVERIFY(waitFor<ChangePasswordVC>());
        screenshot("change-password");
        key(Qt::Key_Escape);

        // Made by hand with just an id and a title, and never put on the shelf; the sheet is
        // opened and closed without a share.
        auto book = std::make_shared<Book>();
        book->bid = TestServer::serialBookId;
        book->bookName = "灯塔";
        ShareManager::sharedManager().shareBook(book);
        QVERIFY(waitForText("新浪微博"));
        screenshot("share-sheet");
        key(Qt::Key_Escape);
    }

    void profileFeedbackAndAbout()
    {
        Application app;
        // Lives for the whole slot, because the last check reads every toast that the slot has
        // shown.
        ToastLog toasts;
        app.delegate.open(Destination::Profile);
        QVERIFY(waitFor<UserInfoVC>());
        QVERIFY(waitForText("我的账号"));
        screenshot("profile");
        QVERIFY(clickText("修改头像"));
        QVERIFY(waitForText("默认头像"));
        screenshot("profile-avatars");
        QVERIFY(clickText("取消"));
        QVERIFY(waitForTextToGo("默认头像"));
        key(Qt::Key_Escape);

        app.delegate.open(Destination::Feedback);
        auto *form = waitFor<FeedbackUpVC>();
        QVERIFY(form);
        widgetsOf<TextView>(form).first()->setPlainText("希望书架能按作者分组。");
        widgetsOf<TextField>(form).first()->setText("10001");
        click(buttonOf(form, "提交"));
        QVERIFY(toasts.waitFor("反馈成功"));
        // The sent form has to be gone first, or the wait after the next open could find the old
        // one.
        QVERIFY(waitUntil([&] { return !find<FeedbackUpVC>(); }));
        app.delegate.open(Destination::Feedback);
        QVERIFY(waitFor<FeedbackUpVC>());
        screenshot("feedback");
        QVERIFY(clickText("反馈记录"));
        QVERIFY(waitFor<FeedbackDownVC>());
        // The list may be empty when its screen appears, so the screenshot waits for the first
        // record.
        QVERIFY(waitUntil([] { return !find<FeedbackDownVC>()->records().isEmpty(); }));
        screenshot("feedback-records");
        // The first Escape leaves the records, the second the form beneath them.
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);

        app.delegate.open(Destination::About);
        QVERIFY(waitFor<AboutQuillaneVC>());
        screenshot("about");
        app.delegate.open(Destination::DeveloperSettings);
        QVERIFY(waitFor<UserConfigVC>());
        screenshot("developer-settings");
        key(Qt::Key_Escape);
        app.delegate.open(Destination::DeveloperTests);
        QVERIFY(waitFor<TestAddBookVC>());
        screenshot("developer-tests");
        // No screen on this tour may have answered with 暂不支持, "not supported yet".
        QVERIFY(toasts.texts.filter("暂不支持").isEmpty());
    }
};

QL_TEST(AccountTourTest)
#include "AccountTourTest.moc"
