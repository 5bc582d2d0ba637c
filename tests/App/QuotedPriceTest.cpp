/*
 * Plays a purchase in which the price moves from 10 to 30 coins between the quote and the tap. One
 * page turn from the last free chapter opens the payment screen, and its button is then tapped
 * twice. After each tap the toast and the screen are checked together with the server's own count
 * of purchase requests and its balance, so a right-looking screen cannot hide a wrong charge.
 */
#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/TabBar/TabBarVC.h"
#include "Network/NetworkService.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "ServerSupport/Calls.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// Three free chapters of one page each, then paid ones.
constexpr qint64 bookId = 7401;

// Needs an open reader, since the found screen is dereferenced unchecked; waits must test
// find<BookReaderVC>() first.
QLBaseReaderController &controller()
{
    return *find<BookReaderVC>()->readerModelController();
}

// Counts requests sent, not purchases made: the refused tap already counts as 1.
qsizetype purchasesSent(const TestServer &server)
{
    return std::ranges::count_if(
        server.requests("downloadbatchcachekey"),
        [](const server::Request &request) { return request.text("pmd") == "amt"; });
}

} // namespace

/// The store's price changes while the reader looks at the payment screen: the tap on it charges
/// nothing and shows the new price, and a tap on that buys at it.
class QuotedPriceTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }

    void aPriceChangedOnTheScreenIsShownBeforeItIsCharged()
    {
        Application app;
        app.server.addBook(bookId, 5, 3);
        app.server.buyProduct("quillane.coins.600");
        const BookPtr book = call(NetworkService::getBookInfoWithRequestCompletionBlcok,
                                  {{"bid", QString::number(bookId)}})
                                 .resultModel;
        QVERIFY(book);
        book->isTempBook = true;
        // Index 2 is the third chapter, the last free one. It has a single page, so one key press
        // reaches the fourth, which is for sale.
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, 2);
        QVERIFY(waitUntil([] {
            return find<BookReaderVC>() && controller().rcCanMenuRespond()
                   && controller().rcChapterIndex() == 2;
        }));
        key(Qt::Key_Right);
        QVERIFY(waitFor<ConfirmPaymentVC>());
        QVERIFY(waitForText("10 书币"));

        app.server.addBook(bookId, 5, 3, "price: 30");
        ToastLog toasts;
        QVERIFY(clickText("确认购买"));
        QVERIFY(toasts.waitFor("价格已变动，请确认新的价格"));
        QVERIFY(waitForText("30 书币"));
        screenshot("payment-requoted");
        QVERIFY(find<ConfirmPaymentVC>());
        QCOMPARE(purchasesSent(app.server), 1);
        QCOMPARE(balanceOnServer(), 600);

        QVERIFY(clickText("确认购买"));
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QVERIFY(waitUntil([] { return showsChapterText("这是第4章的正文。"); }));
        // 600 - 30 = 570: charged once, at the new price. The old price would leave 590, and both
        // charges 560.
        QCOMPARE(purchasesSent(app.server), 2);
        QCOMPARE(balanceOnServer(), 570);
    }
};

QL_TEST(QuotedPriceTest)
#include "QuotedPriceTest.moc"
