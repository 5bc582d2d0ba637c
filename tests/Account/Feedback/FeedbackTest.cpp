/*
 * Checks feedback from the rules for its text and contacts, through sending the form, to the list
 * of earlier messages. The rules are tested as a plain function fed from a table, while the form
 * and the list run as screens against a TestServer. A test needs the server and a signed-in guest
 * before it opens a screen, and a ToastLog before the click whose message it waits for. The form
 * closes itself some time after success, so its tests place it on a navigation stack over another
 * screen.
 */
#include "Account/Feedback/FeedbackChecks.h"
#include "Account/Feedback/FeedbackDownVC.h"
#include "Account/Feedback/FeedbackUpVC.h"
#include "Platform/Ui/Button.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

// Borrowed pointers into an open form. They are valid while its screen exists.
struct Form
{
    TextView *message;
    TextField *qq;
    TextField *mobile;
};

// Tells the two text fields apart by their order alone: the first is taken as QQ and the second as
// mobile. Swapping them on the screen would make the tests fill in the wrong one.
Form formOf(Screen *screen)
{
    const QList<TextField *> fields = widgetsOf<TextField>(screen);
    return {widgetsOf<TextView>(screen).first(), fields[0], fields[1]};
}

void fill(const Form &form, const QString &message, const QString &qq, const QString &mobile)
{
    form.message->setPlainText(message);
    form.qq->setText(qq);
    form.mobile->setText(mobile);
}

/// Opens the form over a screen, so that it can close itself.
FeedbackUpVC *openForm(NavigationController *&stack)
{
    // The stack takes ownership in push(), so the plain pointer is taken first. Once the form is
    // popped, that pointer serves for comparing addresses and no longer for calls.
    auto owned = std::make_unique<FeedbackUpVC>();
    auto *form = owned.get();
    stack = showScreen(new Screen);
    stack->push(std::move(owned), Animated::No);
    settle();
    return form;
}

} // namespace

class FeedbackTest : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("qq");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("refusal");
        // Built from maxLength, so the rows sit exactly on the limit: this text passes, and the
        // same text with one more character is refused.
        const QString longest(FeedbackChecks::maxLength, u'字');
        // Spaces, line breaks and tabs alone count as an empty message, although the string has
        // four characters.
        QTest::newRow("blanks and breaks") << " \n\t "
                                           << "12345"
                                           << ""
                                           << "反馈信息不能为空";
        QTest::newRow("501 characters") << longest + "字"
                                        << "12345"
                                        << ""
                                        << "内容不得超过500字";
        QTest::newRow("500 characters") << longest << "12345"
                                        << ""
                                        << "";
        QTest::newRow("no way to answer") << "好"
                                          << ""
                                          << ""
                                          << "QQ号或者手机号至少填一项";
        QTest::newRow("four digits") << "好"
                                     << "1234"
                                     << ""
                                     << "请输入正确的QQ号码";
        // Five digits would be long enough, as "10001" below shows, so the refusal comes from the
        // zero in front.
        QTest::newRow("leading zero") << "好"
                                      << "01234"
                                      << ""
                                      << "请输入正确的QQ号码";
        // A given QQ number settles the check: the mobile number "12" would be refused by itself
        // but is not looked at.
        QTest::newRow("QQ alone is checked") << "好"
                                             << "10001"
                                             << "12"
                                             << "";
        // Eleven digits, the same length as the accepted 17012345678, so it is the beginning of
        // the number that is refused.
        QTest::newRow("mobile 14") << "好"
                                   << ""
                                   << "14012345678"
                                   << "请输入正确的手机号码";
        QTest::newRow("mobile 12 digits") << "好"
                                          << ""
                                          << "138123456789"
                                          << "请输入正确的手机号码";
        // The blank is not stripped before the check. Without it, these would be eleven digits.
        QTest::newRow("mobile with blank") << "好"
                                           << ""
                                           << "138 12345678"
                                           << "请输入正确的手机号码";
        QTest::newRow("mobile 17") << "好"
                                   << ""
                                   << "17012345678"
                                   << "";
    }

    void refusals()
    {
        QFETCH(QString, message);
        QFETCH(QString, qq);
        QFETCH(QString, mobile);
        QFETCH(QString, refusal);
        // No refusal is turned into an empty string, which is how the table marks input that is
        // accepted.
        const auto found = FeedbackChecks::refusalOf(message, qq, mobile);
        QCOMPARE(found ? found->text : QString(), refusal);
    }

    void aSentFormSaysSoAndClosesItself()
    {
        TestServer server;
        server.signInAsGuest();
        NavigationController *stack = nullptr;
        FeedbackUpVC *screen = openForm(stack);
        const Form form = formOf(screen);
        // Created before the first click, so that it is there when the message appears.
        ToastLog toasts;
        fill(form, "", "", "");
        click(buttonOf(screen, "提交"));
        QVERIFY(toasts.waitFor("反馈信息不能为空"));

        // The characters &, % and + have a meaning of their own in an encoded request body. The
        // comparison with "usgt" below fails if they are sent unescaped or escaped twice.
        fill(form, "能 & 不能 + 100%", "123456", "");
        click(buttonOf(screen, "提交"));
        QVERIFY(toasts.waitFor("反馈成功"));
        QVERIFY(!ViewUtils::isProgressViewShown());
        // The form is still on top when the message appears and leaves later, so the reader has
        // time to see it. The wait below allows four seconds for that.
        QCOMPARE(stack->topScreen(), screen);
        // Compares addresses without touching the form, which may already have been destroyed with
        // its place on the stack.
        QVERIFY(waitUntil([&] { return stack->topScreen() != screen; }, 4000));
        const server::Request sent = server.requests("summitusersuggest").last();
        QCOMPARE(sent.text("usgt"), "能 & 不能 + 100%");
        QCOMPARE(sent.text("qq"), "123456");
    }

    void anAnswerAfterLeavingIsStillShownAndClosesNothing()
    {
        TestServer server;
        server.signInAsGuest();
        NavigationController *stack = nullptr;
        FeedbackUpVC *screen = openForm(stack);
        fill(formOf(screen), "晚到的回答", "", "13812345678");
        ToastLog toasts;
        click(buttonOf(screen, "提交"));
        // Leaves the form right after the click, so the answer has to be handled without its
        // screen being shown.
        stack->pop(Animated::No);
        QVERIFY(toasts.waitFor("反馈成功"));
        QVERIFY(!ViewUtils::isProgressViewShown());
        // A close that was still pending would pop whatever is on top. This screen is put there to
        // be the one that would wrongly disappear.
        auto owned = std::make_unique<Screen>();
        Screen *next = owned.get();
        stack->push(std::move(owned), Animated::No);
        // Nothing signals that no close happened, so the test has to wait long enough for a
        // delayed one to show.
        QTest::qWait(2500);
        QCOMPARE(stack->topScreen(), next);
    }

    void theListShowsTheNewestFirstWithReplies()
    {
        TestServer server;
        server.signInAsGuest();
        // The server's order is oldest first, A, B, C, and the screen must turn it round. B alone
        // has a reply text and a reply date.
        server.answerWith("getusersuggest", QByteArray(R"({"rs":1,"dt":[
            {"nvContent":"A","nvReply":"","dCreateDate":"1"},
            {"nvContent":"B","nvReply":"回复B","dCreateDate":"2","dRepDate":"3"},
            {"nvContent":"C","nvReply":"","dCreateDate":"4"}]})"));
        auto *list = new FeedbackDownVC;
        showScreen(list);
        QVERIFY(waitUntil([&] { return list->records().size() == 3; }));
        QStringList order;
        // Folds order and reply mark into one string for each record, so a single comparison
        // covers both: B with its reply becomes "B+".
        for (const FeedBackInfoPtr &info : list->records())
            order.append(info->nvContent + (info->isReply ? "+" : ""));
        QCOMPARE(order, QStringList({"C", "B+", "A"}));
        // An empty text takes no height at all, not that of one blank line. At the same width of
        // 375, two hundred characters must wrap and so need more than a single one.
        QCOMPARE(FeedbackCell::rowHeightWith("", 375), 0);
        QVERIFY(FeedbackCell::rowHeightWith(QString(200, u'长'), 375)
                > FeedbackCell::rowHeightWith("短", 375));
    }

    void theListOfARefusalIsEmpty()
    {
        TestServer server;
        server.signInAsGuest();
        // The refusal carries no message of its own, so the general text "请求失败" is expected.
        server.answerWith("getusersuggest", QByteArray(R"({"rs":0})"));
        ToastLog toasts;
        auto *list = new FeedbackDownVC;
        showScreen(list);
        QVERIFY(toasts.waitFor("请求失败"));
        QVERIFY(list->records().isEmpty());
    }
};

QL_TEST(FeedbackTest)
#include "FeedbackTest.moc"
