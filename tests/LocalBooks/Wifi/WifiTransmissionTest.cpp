#include "Foundation/Config/Config.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Browser.h"
#include "LocalBooks/Wifi/WifiTransfer.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/Panels.h"
#include "Support/Archives.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Users.h"
#include "Support/Web.h"

#include <QTcpServer>

using namespace ql;
using namespace ql::test;

class WifiTransmissionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLocalBooks(); }

    void uploadsReachTheShelfOnceThereIsAWay()
    {
        signIn();
        NavigationController *stack = showScreen(new Screen);
        const auto reopen = [&] {
            stack->popToRoot();
            stack->push(std::make_unique<WifiTransmissionVC>());
        };

        QTcpServer otherProgram;
        QVERIFY(otherProgram.listen(QHostAddress::AnyIPv4));
        Config::setForThisRun("wifiTransferPort", otherProgram.serverPort());
        Reachability::setFixedStatus(NetworkStatus::NotReachable);
        reopen();
        QVERIFY(waitForText("WiFi服务未开启") && waitForText("请确认您的设备的连接状态"));
        screenshot("wifi-off");

        Reachability::setFixedStatus(NetworkStatus::WiFi);
        reopen();
        QVERIFY(waitForText(QString("端口 %1 已被其他程序占用").arg(otherProgram.serverPort())));

        Config::setForThisRun("wifiTransferPort", 0);
        reopen();
        const QString address = WifiTransfer::defaultManager().serverAddress();
        QVERIFY(waitForText(address));
        screenshot("wifi-address");

        // The server outlives the screen.
        stack->popToRoot();
        const ToastLog toasts;
        Browser browser(QUrl(address).port());
        QCOMPARE(browser.upload("甲.txt", "text").status, 200);
        QCOMPARE(browser.upload("a.zip", zipArchive({{"乙.txt", "text"}})).status, 200);
        QVERIFY(toasts.waitFor("甲已添加到书架") && toasts.waitFor("乙已添加到书架"));
        QCOMPARE(QLUserCacheManager::allBookIds().size(), 2);
    }

    /// A sound archive that the disk has no room to unpack is not called damaged.
    void saysWhenAnUploadedArchiveDoesNotFit()
    {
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
        const QByteArray archive = zipArchive(
            {{"甲.txt", QByteArray(20 << 20, 'a')}, {"乙.txt", QByteArray(20 << 20, 'b')}});
        QCOMPARE(browser.upload("big.zip", archive).status, 200);
        QVERIFY(toasts.waitFor("big.zip：无法保存，请检查剩余空间"));
        QVERIFY(toasts.texts.filter("格式错误").isEmpty());
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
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
        QVERIFY(waitForPageText("拖"));
        screenshot("wifi-page");

        const ToastLog toasts;
        evaluateInPage(R"(
            const files = new DataTransfer();
            files.items.add(new File(["第一章 开端\n正文"], "拖来的书.txt", {type: "text/plain"}));
            document.dispatchEvent(new DragEvent("drop", {dataTransfer: files, cancelable: true}));
        )");
        QVERIFY(toasts.waitFor("拖来的书已添加到书架"));
        QVERIFY(waitForPageText("拖来的书.txt"));
        screenshot("wifi-page-uploaded");
    }
};

QL_TEST(WifiTransmissionTest)
#include "WifiTransmissionTest.moc"
