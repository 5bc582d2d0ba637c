#include "Account/Share/ShareManager.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <QDesktopServices>
#include <QLabel>

using namespace ql;
using namespace ql::test;

namespace {

const QByteArray page = "<html><head><title>书城</title></head><body>书城</body></html>";

/// The requests for pages, which leaves out the engine's own for an icon.
QList<QByteArray> pageRequests(const ScriptedServer &server)
{
    QList<QByteArray> requests = server.requests;
    requests.removeIf([](const QByteArray &request) { return request.contains("favicon"); });
    return requests;
}

CommonWebVC *pageWithAddress(const QString &address)
{
    auto *page = new CommonWebVC;
    page->setUrl(address);
    return page;
}

/// A page on show whose first load the server failed; null if it did not come to that.
CommonWebVC *showPageThatFailed(ScriptedServer &server)
{
    auto *page = pageWithAddress(server.url("/a"));
    showScreen(page);
    if (!waitUntil([&] { return pageRequests(server).size() == 1; }))
        return nullptr;
    server.close(0);
    return waitUntil([page] { return page->hasLoadError(); }) ? page : nullptr;
}

} // namespace

class StorePagesTest : public QObject
{
    Q_OBJECT

public slots:
    void openExternally(const QUrl &url) { m_opened.append(url); }

private slots:
    void init()
    {
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        m_opened.clear();
    }

    void knowsItsOwnAddressByOriginAndPath_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("isOwn");
        QTest::newRow("another query") << "http://127.0.0.1:8080/home/choice?tk=b#top" << true;
        QTest::newRow("no query") << "http://127.0.0.1:8080/home/choice" << true;
        QTest::newRow("capitals in scheme and host") << "HTTP://127.0.0.1:8080/home/choice" << true;
        QTest::newRow("dot segments") << "http://127.0.0.1:8080/a/../home/choice" << true;
        QTest::newRow("look-alike host") << "http://127.0.0.1.evil:8080/home/choice" << false;
        QTest::newRow("user info") << "http://127.0.0.1:8080@evil/home/choice" << false;
        QTest::newRow("user info before the host")
            << "http://x@127.0.0.1:8080/home/choice" << false;
        // These are parts of the page's address as text, but lead elsewhere.
        QTest::newRow("other port") << "http://127.0.0.1:80/home/choice" << false;
        QTest::newRow("bare host") << "http://127.0.0.1" << false;
        QTest::newRow("part of the path") << "http://127.0.0.1:8080/home" << false;
        QTest::newRow("no host") << "http:" << false;
        QTest::newRow("relative") << "/home/choice" << false;
        QTest::newRow("other scheme") << "https://127.0.0.1:8080/home/choice" << false;
    }

    void knowsItsOwnAddressByOriginAndPath()
    {
        QFETCH(QString, link);
        QFETCH(bool, isOwn);
        QCOMPARE(isAddressOfPage("http://127.0.0.1:8080/home/choice?tk=a&isft=0", link), isOwn);
    }

    void showsTheErrorWithoutAnAddress()
    {
        auto *page = pageWithAddress({});
        showScreen(page);
        QVERIFY(waitUntil([page] { return page->hasLoadError(); }));
        QVERIFY(!page->isLoading());
        QVERIFY(findText("网络出错，轻触屏幕重新加载"));
        screenshot("store-error");
        const QImage shown = shownPixels(page->view());
        QCOMPARE(shown.pixelColor(4, shown.height() / 6), QColor(0xD7, 0xD7, 0xD7));
        // Its icon is drawn as large as a picture, not at the size of a line of text.
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        QVERIFY(std::ranges::any_of(labels, [](const QLabel *label) {
            return label->isVisible() && label->pixmap().deviceIndependentSize().width() >= 48;
        }));
    }

    void setsTheScriptOfItsAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no query") << "/a"
                                  << "/a?isft=1";
        QTest::newRow("a query") << "/a?x=1"
                                 << "/a?x=1&isft=1";
        QTest::newRow("simplified") << "/a?isft=0&x=1"
                                    << "/a?isft=1&x=1";
    }

    void setsTheScriptOfItsAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        ScriptedServer server;
        auto *page = pageWithAddress(server.url(path));
        showScreen(page);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));
        server.answer(0, ::page);
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));

        AppSetting::sharedAppSetting().changeAppLanguage();
        QCOMPARE(page->url(), server.url(shown));
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
        QVERIFY(pageRequests(server)[1].contains(shown.toLatin1()));
    }

    void loadsAnAddressThatChangedDuringTheLoadWhenItEnds()
    {
        ScriptedServer server;
        auto *page = pageWithAddress(server.url("/a?isft=0"));
        showScreen(page);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));

        AppSetting::sharedAppSetting().changeAppLanguage();
        QVERIFY(page->isLoading());
        server.answer(0, ::page);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
        QVERIFY(pageRequests(server)[1].startsWith("GET /a?isft=1 "));
    }

    void refreshesAgainAfterALoadIsStopped()
    {
        ScriptedServer server;
        auto *page = pageWithAddress(server.url("/a"));
        showScreen(page);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));

        page->webView()->stop();
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        QVERIFY(!page->hasLoadError());
        page->refreshCurrentWebView();
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
    }

    void aTapOnTheErrorLoadsThePageAgain()
    {
        ScriptedServer server;
        CommonWebVC *page = showPageThatFailed(server);
        QVERIFY(page);

        // Well above the button, where nothing but the message's ground is.
        click(page->view(), QPoint(page->view()->width() / 2, page->view()->height() / 5));
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
    }

    void aLoadThatSucceedsAfterAnErrorLeavesNoErrorBehind()
    {
        ScriptedServer server;
        CommonWebVC *page = showPageThatFailed(server);
        QVERIFY(page);
        page->refreshCurrentWebView();
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
        server.answer(1, ::page);
        QVERIFY(waitUntil([page] { return !page->isLoading(); }));
        QVERIFY(!page->hasLoadError());
        QVERIFY(!findText("网络出错，轻触屏幕重新加载"));

        // The next appearance has nothing to retry.
        page->refresh();
        settle();
        QCOMPARE(pageRequests(server).size(), 2);
        // A reload of the page that shows keeps it in sight, with no indicator over it.
        page->refreshCurrentWebView();
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 3; }));
        QVERIFY(!find<ActivityIndicator>());
    }

    void aReportedShareReloadsThePage()
    {
        TestServer content;
        content.signInAsGuest();
        ThirdLoginSDK::installSDK(ThirdLoginPlatform::WeChat,
                                  makeLocalSocialSDK(ThirdLoginPlatform::WeChat));
        ScriptedServer server;
        auto *tasks = pageWithAddress(server.url("/User/Task"));
        showScreen(tasks);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));
        server.answer(0, ::page);
        QVERIFY(waitUntil([tasks] { return !tasks->isLoading(); }));

        // 去分享 on the page: the share, its report, and the page shows what the server changed.
        ToastLog toasts;
        ShareManager::sharedManager().shareContentFromWeb(
            "title=t&content=c&imgurl=x&shareurl=https%3A%2F%2Fa.example&actionid=7");
        QVERIFY(clickText("微信好友"));
        QVERIFY(waitForText("本地替身"));
        QVERIFY(clickText("发送"));
        QVERIFY(toasts.waitFor("分享成功"));
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
        QVERIFY(pageRequests(server)[1].startsWith("GET /User/Task "));
        QCOMPARE(content.requests("summitwx").size(), 1);
    }

    void vipPurchaseClosesOnlyTheVipPage()
    {
        ScriptedServer server;
        NavigationController *stack = showScreen(pageWithAddress(server.url("/home")));
        auto *vip = pageWithAddress(server.url("/User/VipBuy?tk=1"));
        auto *above = pageWithAddress(server.url("/Book"));
        stack->push(std::unique_ptr<Screen>(vip), Animated::No);
        stack->push(std::unique_ptr<Screen>(above), Animated::No);

        NotificationCenter::post(kUserMayBuyVIPNotification);
        QVERIFY(waitUntil([&] { return stack->screens().size() == 2; }));
        QCOMPARE(stack->topScreen(), above);
    }

    void aPurchaseRefreshesTheBalanceOfTheCoinsPage()
    {
        ScriptedServer server;
        auto *coins = pageWithAddress(server.url("/User/PaywayIos?tk=1"));
        showScreen(coins);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));
        server.answer(0, ::page);
        QVERIFY(waitUntil([coins] { return !coins->isLoading(); }));

        NotificationCenter::post(kUserMayBuyVIPNotification);
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 2; }));
        QVERIFY(pageRequests(server)[1].startsWith("GET /User/PaywayIos?tk=1"));
    }

    void handsAPaymentOnlyToThePaymentApplication_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<bool>("isOpened");
        QTest::newRow("payment application") << QByteArray("weixin://pay?prepay=1") << true;
        QTest::newRow("web address with the token")
            << QByteArray("http://example.org/?tk=secret") << false;
        QTest::newRow("other application") << QByteArray("mailto:someone@example.org") << false;
    }

    void handsAPaymentOnlyToThePaymentApplication()
    {
        QFETCH(QByteArray, location);
        QFETCH(bool, isOpened);
        for (const QString scheme : {"weixin", "http", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "openExternally");

        ScriptedServer server;
        auto *page = pageWithAddress({});
        showScreen(page);
        page->jumpToWXPayWithRequest(server.url("/Trade/WxWapPay?tk=secret"));
        QVERIFY(waitUntil([&] { return pageRequests(server).size() == 1; }));
        server.redirect(0, location);
        QVERIFY(waitUntil([] { return !ViewUtils::isProgressViewShown(); }));
        settle();
        QCOMPARE(m_opened, isOpened ? QList<QUrl>{QUrl(location)} : QList<QUrl>());

        for (const QString scheme : {"weixin", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

private:
    QList<QUrl> m_opened;
};

QL_TEST(StorePagesTest)
#include "StorePagesTest.moc"
