/*
 * Drives the Wi-Fi upload server from both ends: through the screen that shows its address, and
 * through real HTTP requests sent to its port. All slots share the one manager from
 * WifiTransfer::defaultManager(), so the port has to be set in Config before the screen is opened
 * or setupWebServer() is called, and the address is read back afterwards. The effect of an upload
 * is observed as toasts and as books in QLUserCacheManager. Two slots are only bodies for child
 * processes, started by name from the slot above each of them.
 */
#include "Foundation/Config/Config.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Browser.h"
#include "LocalBooks/Support/SlowClient.h"
#include "LocalBooks/Wifi/WifiTransfer.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Home.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/Panels.h"
#include "Support/Archives.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Users.h"
#include "Support/Web.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include <cstdio>
#include <deque>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

class WifiTransmissionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLocalBooks(); }

    void uploadsReachTheShelfOnceThereIsAWay()
    {
        signIn();
        NavigationController *stack = showScreen(new Screen);
        // Pushes a new controller each time, so every change of network status or port below has
        // to be followed by this call before the screen is looked at.
        const auto reopen = [&] {
            stack->popToRoot();
            stack->push(std::make_unique<WifiTransmissionVC>());
        };

        // Listening without naming a port takes a free one, and holding it until the end of the
        // slot keeps the transfer server from binding it.
        QTcpServer otherProgram;
        QVERIFY(otherProgram.listen(QHostAddress::AnyIPv4));
        Config::setForThisRun("wifiTransferPort", otherProgram.serverPort());
        // The port is already taken here as well, yet the missing network is what the screen must
        // report.
        Reachability::setFixedStatus(NetworkStatus::NotReachable);
        reopen();
        QVERIFY(waitForText("WiFi服务未开启") && waitForText("请确认您的设备的连接状态"));
        screenshot("wifi-off");

        Reachability::setFixedStatus(NetworkStatus::WiFi);
        reopen();
        QVERIFY(waitForText(QString("端口 %1 已被其他程序占用").arg(otherProgram.serverPort())));

        // Port 0 lets the system choose, so the real number is known only from serverAddress()
        // once the screen has been opened.
        Config::setForThisRun("wifiTransferPort", 0);
        reopen();
        const QString address = WifiTransfer::defaultManager().serverAddress();
        QVERIFY(waitForText(address));
        screenshot("wifi-address");

        // The server outlives the screen.
        stack->popToRoot();
        // Must exist before the uploads, so that no toast they raise is missed.
        const ToastLog toasts;
        Browser browser(QUrl(address).port());
        QCOMPARE(browser.upload("甲.txt", "text").status, 200);
        // The toast must name the text inside the archive, not a.zip itself.
        QCOMPARE(browser.upload("a.zip", zipArchive({{"乙.txt", "text"}})).status, 200);
        QVERIFY(toasts.waitFor("甲已添加到书架") && toasts.waitFor("乙已添加到书架"));
        QCOMPARE(QLUserCacheManager::allBookIds().size(), 2);
    }

    /// A sound archive that the disk has no room to unpack is not called damaged, and a hostile
    /// one is not excused by the small disk.
    void saysWhenAnUploadedArchiveDoesNotFit()
    {
        // The limit is 100 MiB, 104857600 bytes. The child slot is given as a string, so renaming
        // the slot means changing it here too.
        QL_VERIFY_ON_SMALL_DISK("uploadArchiveBeyondTheRoom", 100 << 20);
    }
    void uploadArchiveBeyondTheRoom()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        signIn();
        Config::setForThisRun("wifiTransferPort", 0);
        QVERIFY(WifiTransfer::defaultManager().setupWebServer());
        const ToastLog toasts;
        Browser browser(QUrl(WifiTransfer::defaultManager().serverAddress()).port());
        // The two texts take 40 MiB once unpacked, and both are well formed, so only the lack of
        // room can be the cause of the failure.
        const QByteArray archive = zipArchive(
            {{"甲.txt", QByteArray(20 << 20, 'a')}, {"乙.txt", QByteArray(20 << 20, 'b')}});
        // Has to come before the upload. It also acts as a check: Qt Test fails the slot if the
        // announced warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot import .*/big.zip: "));
        // The reply is 200 although the import fails; the user learns of the failure from the
        // toast.
        QCOMPARE(browser.upload("big.zip", archive).status, 200);
        QVERIFY(toasts.waitFor("big.zip：无法保存，请检查剩余空间"));
        // Checked before the second upload, which is expected to raise just this wording.
        QVERIFY(toasts.texts.filter("格式错误").isEmpty());

        // Six hundred mebibytes from less than one, more than any archive may unpack to.
        const QByteArray zeros(1 << 20, '\0');
        QList<ArchiveMember> members;
        // The members differ in name, 0.txt to 599.txt, but share the data of one QByteArray, so
        // the list needs about 1 MiB rather than 600.
        for (int member = 0; member < 600; ++member)
            members.append({QByteArray::number(member) + ".txt", zeros});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot import .*/bomb.zip: "));
        QCOMPARE(browser.upload("bomb.zip", zipArchive(members)).status, 200);
        QVERIFY2(toasts.waitFor("bomb.zip：格式错误"), qPrintable(toasts.texts.join(" | ")));
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
    }

    /// Clients that never finish their requests neither lock out another nor hold up the end.
    void slowClientsNeitherLockOutNorOutliveATermination()
    {
        // The server runs in a process of its own because this test ends it with a termination
        // request and judges how it exits.
        QProcess program;
        program.setProcessEnvironment(childEnvironment(Home::path()));
        // Lets the child's errors through to the console but keeps its standard output readable
        // here, where the port is announced.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(),
                      {metaObject()->className(), "serveUntilTerminated"});
        // The closing line feed matters: if only "wifi port 54" has arrived so far, nothing
        // matches yet, and a port cut in half is never used.
        const QRegularExpression announcement("wifi port (\\d+)\n");
        QByteArray output;
        QVERIFY(waitUntil([&] {
            // Each read drains what has come so far, so the pieces are gathered until the whole
            // line is there.
            output += program.readAllStandardOutput();
            return announcement.match(output).hasMatch();
        }));
        const auto port = quint16(announcement.match(output).captured(1).toUInt());

        // A deque builds each client in place and does not move the earlier ones when it grows, as
        // a vector would.
        std::deque<SlowClient> slow;
        for (int client = 0; client < 6; ++client)
            slow.emplace_back(port, 1s);
        QTRY_VERIFY(std::ranges::all_of(slow, &SlowClient::isConnected));
        Browser browser(port);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(browser.get("/").status, 200);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

        // Without this check a quick end would prove nothing, since the slow clients might have
        // gone by themselves.
        QVERIFY(std::ranges::all_of(slow, &SlowClient::isConnected));
        clock.restart();
        program.terminate();
        // Waits far longer than the 2 seconds allowed below, so that a slow end is reported with
        // its measured time and not just as a timeout.
        QVERIFY(waitUntil([&] { return program.state() == QProcess::NotRunning; }, 10'000));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
    // The server's side of the test above. The termination signal makes exec() return instead of
    // killing the process, so LifeCycle::terminate() still runs and the exit counts as normal with
    // code 0.
    void serveUntilTerminated()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        LifeCycle::quitOnTerminationSignals();
        Config::setForThisRun("wifiTransferPort", 0);
        QVERIFY(WifiTransfer::defaultManager().setupWebServer());
        std::printf("wifi port %d\n", QUrl(WifiTransfer::defaultManager().serverAddress()).port());
        // Output to a pipe is buffered in full, so without the flush the line would stay here
        // during exec() while the parent waits for it.
        std::fflush(stdout);
        QCoreApplication::exec();
        LifeCycle::terminate();
    }

    void aFileDroppedOnThePageInTheBrowserReachesTheShelf()
    {
        signIn();
        Reachability::setFixedStatus(NetworkStatus::WiFi);
        Config::setForThisRun("wifiTransferPort", 0);
        NavigationController *stack = showScreen(new Screen);
        stack->push(std::make_unique<WifiTransmissionVC>());
        const QString address = WifiTransfer::defaultManager().serverAddress();
        QVERIFY(waitForText(address));

        auto *page = new WebView;
        auto browser = std::make_unique<Screen>();
        fillWith(browser->view(), page);
        stack->push(std::move(browser));
        page->load(QUrl(address));
        // The drop must not be dispatched before the page is there to receive it.
        QVERIFY(waitForPageText("拖"));
        screenshot("wifi-page");

        const ToastLog toasts;
        // The raw string hands \n over as two characters, and the script turns them into a line
        // feed, so the file has a heading line and a body line. The event is cancelable so that a
        // handler's preventDefault() takes effect.
        evaluateInPage(R"(
            const files = new DataTransfer();
            files.items.add(new File(["第一章 开端\n正文"], "拖来的书.txt", {type: "text/plain"}));
            document.dispatchEvent(new DragEvent("drop", {dataTransfer: files, cancelable: true}));
        )");
        // Both ends have to confirm the upload: the application with its toast, the page by
        // listing the file.
        QVERIFY(toasts.waitFor("拖来的书已添加到书架"));
        QVERIFY(waitForPageText("拖来的书.txt"));
        screenshot("wifi-page-uploaded");
    }
};

QL_TEST(WifiTransmissionTest)
#include "WifiTransmissionTest.moc"
