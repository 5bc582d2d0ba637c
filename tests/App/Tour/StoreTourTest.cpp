/*
 * Plays the store from a reader's side: web pages, the online reader, payment screens and the
 * in-app purchase, all against the app's test server. Tests launch as an older guest account, so
 * that no gifts blur the balance, and then mix taps on native widgets with taps inside web pages.
 * Because pages, toasts and purchases arrive in their own time, nearly every step waits for a
 * visible result before the next one. Server answers can be replaced or the server stopped in
 * mid-test to provoke errors, and the outcome is read from the screen, the user cache or the
 * server's request log.
 */
#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Network/NetworkError.h"
#include "Network/Records/AppleOrderModel.h"
#include "Payment/Screens/ApplePurchaseVC.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Screens/VIPPurchaseVC.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Payment/Store/Products.h"
#include "Payment/Store/ReceiptLists.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "ServerSupport/ScriptedServer.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Shell/Theme/DarkModeView.h"
#include "Speech/QLSpeechTipVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Search/SearchVC.h"

#include <QAbstractButton>
#include <QLabel>

using namespace ql;
using namespace ql::test;

namespace {

/// A guest of an earlier day, who gets neither the new reader's gift of coins and membership nor
/// the shelf's recommendations, so that what the store asks for is what the test pays.
void launchAsEarlierGuest(Application &app)
{
    // The changed creation time must be cached before launch(), since the launch works with the
    // cached user. With today's date this guest would count as new.
    const UserPtr user = app.signInAsGuest();
    user->ctm = "2020-01-01 08:00:00";
    UserManager2::cacheUser(user);
    app.launch();
    app.skipLaunchScreen();
}

/// Opens the serial book's page and reads it online, past the reader's first tip.
[[nodiscard]] bool readTheSerialBookFromItsPage(Application &app)
{
    // Includes the launch, so a test hands in an app built with Start::Later and does not launch
    // it itself.
    launchAsEarlierGuest(app);
    app.delegate.openBookDetail(QString::number(TestServer::serialBookId));
    if (!waitForPageText("在线阅读") || !clickPageText("在线阅读")
        || !waitUntil([] { return showsChapterText("去墨屿的船"); }))
        return false;
    // The tip may or may not be there. The wait after it covers both cases, as it succeeds at once
    // when no tip was shown.
    if (auto *tip = find<QLReaderTipVC>())
        click(tip);
    return waitUntil([] { return !find<QLReaderTipVC>(); });
}

} // namespace

/// The road of a new reader through the store: a book's page, reading it, the shelf.
class StoreTourTest : public QObject
{
    Q_OBJECT

private slots:
    void readBookFromStoreAndAddItToShelf()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        // Set up before the steps whose toasts are checked, because a toast is on show for a short
        // time only.
        ToastLog toasts;
        app.tabBar()->switchToIndex(Tab::Store);
        QVERIFY(waitForPageText("编辑精选"));
        screenshot("store-home");

        QVERIFY(clickPageText("灯塔来信"));
        QVERIFY(waitForPageText("在线阅读"));
        screenshot("store-book-detail");

        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return showsChapterText("去墨屿的船"); }));
        screenshot("store-reading");
        if (auto *tip = find<QLReaderTipVC>())
            click(tip);
        QVERIFY(waitUntil([] { return !find<QLReaderTipVC>(); }));
        key(Qt::Key_Escape);
        // A book that the shelf does not hold yet is offered for it on the way out.
        QVERIFY(waitUntil([] { return findText("取消") || !find<BookReaderVC>(); }));
        // The wait above ends either with the offer on show or with the reader closed. Declining
        // keeps the book off the shelf, which the next step needs: the page must still read 加入书架.
        if (QWidget *cancel = findText("取消"))
            click(cancel);
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));

        QVERIFY(waitForPageText("加入书架"));
        QVERIFY(clickPageText("加入书架"));
        QVERIFY(toasts.waitFor("已加入书架"));
        // The toast and the page's label could both be right without a stored book, so the cache
        // is asked too.
        QVERIFY(
            QLUserCacheManager::cachedBookWithBookId(QString::number(TestServer::serialBookId)));
        QVERIFY(waitForPageText("已在书架"));
    }

    void theBookPageShowsABookThatTheReaderPutOnTheShelf()
    {
        Application app(Application::Start::Later);
        QVERIFY(readTheSerialBookFromItsPage(app));
        key(Qt::Key_Escape);
        // Accepts the offer made on leaving the reader; the test above declines the same one.
        QVERIFY(clickText("确定"));
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
        QVERIFY(waitForPageText("已在书架"));
        // The label must have been replaced and not merely joined by the new one, so the text of
        // the whole page is searched.
        QVERIFY(!evaluateInPage("document.body.innerText").toString().contains("加入书架"));
    }

    void buyPaidChapterAfterTopUp()
    {
        Application app(Application::Start::Later);
        // This guest starts without coins, which is why the payment screen first asks for a
        // top-up.
        launchAsEarlierGuest(app);
        ToastLog toasts;
        app.delegate.openBookDetail(QString::number(TestServer::serialBookId));
        QVERIFY(waitForPageText("第四章 四十一封信"));
        QVERIFY(clickPageText("第四章 四十一封信"));
        QVERIFY(waitFor<ConfirmPaymentVC>());
        // The balance has to be known before the button takes this text, so it is waited for even
        // though the screen is already up.
        QVERIFY(waitUntil([] { return findText("余额不足，去充值"); }));
        QVERIFY(findText("购买章节") && findText("本章") && findText("从 第四章 四十一封信 起"));
        screenshot("store-confirm-payment");

        click(findText("余额不足，去充值"));
        QVERIFY(waitFor<ApplePurchaseVC>());
        QVERIFY(waitForText("选择充值金额"));
        screenshot("store-top-up");
        QVERIFY(clickText("600书币"));
        QVERIFY(clickText("立即充值"));
        // This 确认购买 belongs to the in-app purchase. The payment screen uses the same words later
        // on, so the order of the waits decides which one is pressed.
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        screenshot("store-purchase-confirmation");
        click(findText("确认购买"));
        QVERIFY(toasts.waitFor("购买成功"));

        // The top-up screen hands back to the purchase, which now finds the coins enough.
        QVERIFY(waitUntil([] { return !find<ApplePurchaseVC>(); }));
        // Safe to look for only after the top-up screen has gone, as the wait above ensures; this
        // time the button is the one that buys the chapter.
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        click(findText("确认购买"));
        // Text from the body of the paid chapter proves that it was opened and not just paid for.
        QVERIFY(waitUntil([] { return showsChapterText("他没有看见那条船"); }));
    }

    void theReaderMenuOffersTheFurtherChaptersForSale()
    {
        Application app(Application::Start::Later);
        // The helper has already closed the reader's first tip, so the next tap reaches the page
        // and opens the menu.
        QVERIFY(readTheSerialBookFromItsPage(app));

        click(find<BookReaderVC>()->view());
        QVERIFY(waitFor<QLReaderMenuVC>());
        // The tap on the button also closes the read-aloud tip of the first menu.
        QVERIFY(clickText("订阅下载"));
        QVERIFY(waitUntil([] { return !find<QLSpeechTipVC>(); }));
        QVERIFY(waitFor<ConfirmPaymentVC>());
    }

    void aReceiptThatFailedIsCreditedOnceLater()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        ToastLog toasts;
        // Fails this one request while the rest of the server goes on working: the purchase
        // succeeds in the store, but its receipt cannot be credited.
        app.server.answerWith("appstroepay", server::Response::error(500));
        // The store's own page sells through the in-app store as well.
        app.delegate.open(Destination::WebTopUp);
        QVERIFY(waitForPageText("600书币"));
        QVERIFY(clickPageText("600书币"));
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        click(findText("确认购买"));
        QVERIFY(toasts.waitFor("交易会自动完成"));
        // The failed receipt must be kept on the device, as it is the sole record from which the
        // coins can be credited later.
        QCOMPARE(QLUserCacheManager::cachedFaildReceptionList().size(), 1);

        // The normal answer is restored first, or the attempts below would fail in the same way as
        // the first.
        app.server.answerNormally("appstroepay");
        // Sends twice, as two later launches would. The first round empties the list of failed
        // receipts; the second starts with it empty and must add nothing.
        for (int launch = 0; launch < 2; ++launch) {
            InAppPurchaseManager::sendUnfinishedReceptions();
            QVERIFY(
                waitUntil([] { return QLUserCacheManager::cachedFaildReceptionList().isEmpty(); }));
        }
        std::optional<AccountState> account;
        fetchAccount([&](const NetworkError &, const AccountState &state) { account = state; });
        // The callback writes into a local by reference, so the test waits here for it to run
        // before it reads the value.
        QVERIFY(waitUntil([&] { return account.has_value(); }));
        // One credit of the 600 pack gives 600 coins; a receipt credited twice would give 1200.
        QCOMPARE(account->coins, 600);
        QCOMPARE(QLUserCacheManager::cachedSucceedReceptionList().size(), 1);
    }

    void pagesAndTheReaderRecoverWhenTheServerReturns()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        ToastLog toasts;
        // Stopped before the tab is opened, so that the store's first page is the one that fails.
        app.server.stop();
        app.tabBar()->switchToIndex(Tab::Store);
        QVERIFY(waitUntil([] { return findText("网络出错，轻触屏幕重新加载"); }));
        screenshot("store-error");
        // The server must be up again before the retry is tapped, or the tap would only bring the
        // error back.
        app.server.start();
        click(findText("重新加载"));
        QVERIFY(waitForPageText("编辑精选"));

        QVERIFY(clickPageText("灯塔来信"));
        QVERIFY(waitForPageText("在线阅读"));
        // The second outage begins once the book's page is loaded. The reader therefore opens, and
        // it is the chapter that cannot be fetched.
        app.server.stop();
        QVERIFY(clickPageText("在线阅读"));
        QVERIFY(waitFor<BookReaderVC>());
        QVERIFY(waitUntil([] { return findText("重新加载"); }));
        QVERIFY(!toasts.texts.isEmpty());
        // Closes the tip, if there is one, so that it does not take the tap meant for the retry.
        if (auto *tip = find<QLReaderTipVC>())
            click(tip);
        QVERIFY(waitUntil([] { return !find<QLReaderTipVC>(); }));
        screenshot("store-reader-offline");
        app.server.start();
        click(findText("重新加载"));
        QVERIFY(waitUntil([] { return showsChapterText("去墨屿的船"); }));
    }

    void buyAndDownloadAWholeReadBook()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        ToastLog toasts;
        // Gives the account its coins on the server directly. The payment screen can then offer
        // 确认购买 at once, without the detour through the top-up.
        app.server.buyProduct("quillane.coins.600");
        app.delegate.openBookDetail(QString::number(TestServer::epubBookId));
        QVERIFY(waitForPageText("整本下载"));
        QVERIFY(clickPageText("整本下载"));
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QVERIFY(waitUntil([] { return findText("确认购买"); }));
        // The book is sold whole: nothing on the screen speaks of a chapter.
        QVERIFY(findText("购买全本"));
        QVERIFY(findText("购买后可下载全书阅读"));
        // qobject_cast yields null both for a missing widget and for one that is no button, so the
        // check below covers either case before isChecked() is called.
        auto *offer = qobject_cast<QAbstractButton *>(findText("全本"));
        QVERIFY(offer && offer->isChecked());
        QVERIFY(!findText("购买章节"));
        QVERIFY(!findText("本章"));
        // A sale by chapter names its start, as in 从 第四章 四十一封信 起. Matching the beginning catches
        // such a label for any chapter, and a hidden one is allowed.
        QVERIFY(!findWidget([](QWidget *widget) {
            auto *label = qobject_cast<QLabel *>(widget);
            return label && label->isVisible() && label->text().startsWith("从 ");
        }));
        screenshot("store-confirm-whole-book");
        QLAppDelegateHelper::sharedInstance().darkModeView().show();
        screenshot("store-confirm-whole-book-night");
        // The dark view is shown for the picture alone and is taken away again before the purchase
        // is confirmed.
        QLAppDelegateHelper::sharedInstance().hideDarkModeView();
        click(findText("确认购买"));
        QVERIFY(toasts.waitFor("已添加到书架"));

        const BookPtr book =
            QLUserCacheManager::cachedBookWithBookId(QString::number(TestServer::epubBookId));
        QVERIFY(book);
        QCOMPARE(book->localBookType, LocalBookType::Epub);
        // A record in the cache is not enough: the downloaded file itself must be on the device.
        QVERIFY(QFile::exists(book->localFilePath()));
        // The book's page lies above the tabs, so the stack is emptied first. Without an
        // animation, the switch to the shelf can follow at once.
        app.delegate.rootNav()->popToRoot(Animated::No);
        app.tabBar()->switchToIndex(Tab::Bookshelf);
        screenshot("store-whole-read-on-shelf");
    }

    void opensALongBookFarIntoItsList()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        // Makes a book of 1200 chapters, long enough that its list does not come in a single
        // request.
        app.server.addBook(3001, 1200, 1200);
        auto book = std::make_shared<Book>();
        book->bid = 3001;
        book->ext = "txt";
        book->isTempBook = true;
        // The index is zero-based, so 1099 is chapter 1100, the number its text is expected to
        // name. It lies near the end of the list, which means the chapter cannot be shown from the
        // first part alone.
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 1099);
        QVERIFY(waitUntil([] { return showsChapterText("这是第1100章的正文。"); }));
        QCOMPARE(book->chapters.size(), 1200);
        // The 1200 entries arrive in three requests. A change in how many entries one request
        // brings changes this number as well.
        QCOMPARE(app.server.requests("getbookvolumelist").size(), 3);
    }

    /// A link of a store page to a site that cannot be reached shows the network error in place
    /// of a white page, and its retry brings the store back.
    void aLinkToASiteThatCannotBeReachedShowsTheNetworkError()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        // Has no answers set up and is used for the link that never gets a reply. It must live as
        // long as the links to it are tapped.
        ScriptedServer silent;
        // Three ways to fail: a port on this machine where nothing is expected to listen, a name
        // under .invalid, which is reserved and does not resolve, and a server that takes the
        // connection but stays silent.
        const QString links = QString("<p><a href='http://127.0.0.1:1/'>关着的站</a></p>"
                                      "<p><a href='http://nowhere.invalid/'>没有的站</a></p>"
                                      "<p><a href='%1'>不回话的站</a></p>")
                                  .arg(silent.url("/"));
        const auto page = [](const QString &heading, const QString &body) {
            return server::Response{.contentType = "text/html; charset=utf-8",
                                    .body = ("<h1>" + heading + "</h1>" + body).toUtf8()};
        };
        const QString detail = app.server.url("/BookDetail/index/1001.chtml");
        // Replaces the store's home page and one book page by small ones with the links in them.
        // The headings are what the waits below recognise them by.
        app.server.answerWith(
            "/home/choice", page("编辑精选", links + QString("<a href='%1'>书页</a>").arg(detail)));
        app.server.answerWith("/BookDetail/index/1001.chtml", page("书的页面", links));
        const QString error = "网络出错，轻触屏幕重新加载";
        app.tabBar()->switchToIndex(Tab::Store);

        // The first site comes again at the end, to show that a link which has failed once can
        // fail and recover a second time.
        for (const QString site : {"关着的站", "没有的站", "不回话的站", "关着的站"}) {
            QVERIFY(clickPageText(site));
            QVERIFY(waitForText(error));
            screenshot("store-unreachable-link");
            // The retry leads back to the store's own page and does not try the dead link again,
            // so the heading 编辑精选 returns each time.
            click(findText(error));
            QVERIFY(waitForPageText("编辑精选"));
            QVERIFY(!findText(error));
        }

        // Above the store, Back leaves the page that failed.
        QVERIFY(clickPageText("书页"));
        QVERIFY(waitForPageText("书的页面"));
        QVERIFY(clickPageText("关着的站"));
        QVERIFY(waitForText(error));
        key(Qt::Key_Escape);
        // The book's page was opened on a screen of its own. Escape must close that whole screen
        // and not return to the page that held the link.
        QVERIFY(waitUntil([] { return !find<CommonWebVC>(); }));
        QVERIFY(waitForPageText("编辑精选"));
        QVERIFY(!findText(error));
    }

    void searchUserCentreAndVip()
    {
        Application app(Application::Start::Later);
        launchAsEarlierGuest(app);
        app.tabBar()->switchToIndex(Tab::Store);
        QVERIFY(waitForPageText("编辑精选"));
        // The search button is looked up by the name of its image, so renaming the image breaks
        // this step.
        click(findWidget([](QWidget *widget) {
            auto *button = dynamic_cast<Button *>(widget);
            return button && button->imageName() == "newsearch";
        }));
        auto *search = waitFor<SearchVC>();
        QVERIFY(search);
        QVERIFY(waitUntil([] { return findText("暂无搜索记录"); }));
        screenshot("store-search");

        // Typing alone must bring suggestions; Return is not pressed until they have been
        // pictured.
        typeInto(find<TextField>(), "灯塔");
        QVERIFY(waitUntil([] {
            return findWidget([](QWidget *widget) {
                auto *label = dynamic_cast<QLabel *>(widget);
                // The typed word is 灯塔, so 来信 can only come from a suggested title such as 灯塔来信
                // and not from the input itself.
                return label && label->text().contains("来信");
            });
        }));
        screenshot("store-search-suggestions");
        key(Qt::Key_Return);
        QVERIFY(waitForPageText("的搜索结果"));
        screenshot("store-search-results");
        key(Qt::Key_Escape);
        // The first Escape leaves the results but stays in the search, where the word just used
        // must now stand in place of the note about an empty history. The second Escape closes the
        // search.
        QVERIFY(waitUntil([] { return findText("灯塔") && !findText("暂无搜索记录"); }));
        screenshot("store-search-history");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<SearchVC>(); }));

        app.tabBar()->switchToIndex(Tab::UserCentre);
        QVERIFY(waitForPageText("每日任务"));
        screenshot("store-user-centre");
        QVERIFY(clickPageText("开通会员"));
        QVERIFY(waitFor<VIPPurchaseVC>());
        QVERIFY(waitForText("12个月"));
        screenshot("store-vip");
        // As in the purchase test, the dark view is shown just for the picture and hidden again
        // afterwards.
        QLAppDelegateHelper::sharedInstance().darkModeView().show();
        screenshot("store-vip-night");
        QLAppDelegateHelper::sharedInstance().hideDarkModeView();
    }
};

QL_TEST(StoreTourTest)
#include "StoreTourTest.moc"
