/*
 * Fills in the sign-up form and presses its button, then checks what the reader sees and what the
 * server receives. The boxes are used in the order in which they are found: name, password,
 * repeated password. Faulty input has to give one toast and one red frame with no request, and
 * good input has to arrive unchanged.
 */
#include "Account/SignUp/QuillaneSignUpVC.h"
#include "Account/Forms/FieldBox.h"
#include "Platform/Ui/Button.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

class QuillaneSignUpVCTest : public QObject
{
    Q_OBJECT

private slots:
    void checksStopAtTheFirstFault_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("redFrame");
        // Both the name and the password are wrong, but only the name may be reported.
        QTest::newRow("name and password wrong")
            << QStringList{"1reader", "abc", "abc"} << "用户名不能以数字和中文开头" << 0;
        // "abc def" has seven characters, within 6 to 18, so it is the space that has it refused,
        // with the same message as a wrong length.
        QTest::newRow("password with a space")
            << QStringList{"reader_04", "abc def", "abc def"} << "密码长度为6到18位" << 1;
        QTest::newRow("repeat differs")
            << QStringList{"reader_04", "secret1", "secret2"} << "密码不一致" << 2;
    }

    void checksStopAtTheFirstFault()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, redFrame);
        TestServer server;
        auto *screen = new QuillaneSignUpVC;
        showScreen(screen);
        const QList<FieldBox *> boxes = widgetsOf<FieldBox>(screen);
        for (int index = 0; index < texts.size(); ++index)
            typeInto(boxes[index]->field(), texts[index]);
        ToastLog toasts;
        click(buttonOf(screen, "注册"));
        QVERIFY(toasts.waitFor(message));
        QCOMPARE(toasts.texts.size(), 1);
        for (int index = 0; index < boxes.size(); ++index)
            QCOMPARE(boxes[index]->isErrorShown(), index == redFrame);
        QVERIFY(server.requests("register").isEmpty());

        // Typing into the marked box takes its red frame away at once, before the button is
        // pressed again.
        typeInto(boxes[redFrame]->field(), "x");
        QVERIFY(!boxes[redFrame]->isErrorShown());
    }

    void registersWithTheNameHandedOver()
    {
        TestServer server;
        auto *screen = new QuillaneSignUpVC;
        // The name is handed over before the screen is shown, and the first box has to hold it
        // already.
        screen->setUsername("reader_05");
        showScreen(screen);
        const QList<FieldBox *> boxes = widgetsOf<FieldBox>(screen);
        QCOMPARE(boxes[0]->text(), "reader_05");
        // These characters have a meaning in form encoding: & separates fields, % starts an escape
        // and + reads as a space. The password must come back exactly as typed.
        typeInto(boxes[1]->field(), "a&b#c%1+");
        typeInto(boxes[2]->field(), "a&b#c%1+");
        click(buttonOf(screen, "注册"));
        QVERIFY(waitUntil([&] { return !server.requests("register").isEmpty(); }));
        const server::Request request = server.requests("register").last();
        QCOMPARE(request.text("un"), "reader_05");
        QCOMPARE(request.text("pw"), "a&b#c%1+");
        QCOMPARE(request.text("eml"), "");
    }
};

QL_TEST(QuillaneSignUpVCTest)
#include "QuillaneSignUpVCTest.moc"
