/*
 * Buys chapters through the payment screen and compares the texts shown, the purchase requests
 * sent and the balance left on the server. A quote is fetched first, then handed to a screen that
 * is pushed over a plain one, and clicks on visible texts do the rest. The server in m_server is
 * made anew for each test and each data row; init signs in, adds the book and buys the coins
 * before a test asks for a quote.
 */
#include "Foundation/Books/Book.h"
#include "Foundation/Books/Chapter.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Network/NetworkService.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "ServerSupport/Calls.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::NetworkService;
using namespace ql::test;

namespace {

/// Thirty chapters, two of them free.
constexpr qint64 bookId = 7;

// Counts only requests whose pmd is "amt", the value that the purchases in these tests send.
// Others to the same endpoint are left out.
qsizetype purchasesSent(const TestServer &server)
{
    return std::ranges::count_if(
        server.requests("downloadbatchcachekey"),
        [](const server::Request &request) { return request.text("pmd") == "amt"; });
}

// Asks for a run of count chapters starting at first. Chapters already bought are missing from vs,
// so it can hold fewer than count.
PaymentInfoPtr quoteOf(int first, int count)
{
    return call(getBatchVolumePaymentInfoWithRequestCompletionBlcok,
                {.bid = QString::number(bookId),
                 .oid = QString::number(first),
                 .rgc = QString::number(count)})
        .resultModel.paymentInfo;
}

// Reads the first entry of the list fetched for this chapter and takes a vok with content as the
// sign that it was bought.
bool isBought(int number)
{
    return !call(getBookVolumeListWithRequestCompletionBlcok,
                 {QString::number(bookId), QString::number(number), "1"})
                .resultModel.value(0)
                ->vok.isEmpty();
}

/// The screen over another, as the reader and the shelf push it.
void showPaymentScreen(const PaymentInfoPtr &quote)
{
    const BookPtr book =
        call(getBookInfoWithRequestCompletionBlcok, {{"bid", QString::number(bookId)}}).resultModel;
    // The book and the quote are set before the push, which gives the screen away. From then on
    // the tests reach it through find or through its texts.
    auto payment = std::make_unique<ConfirmPaymentVC>();
    payment->setBook(book);
    payment->setPaymentInfo(quote);
    // The plain screen underneath gives the payment screen something to go back to when a purchase
    // closes it.
    showScreen(new Screen)->push(std::move(payment));
    settle();
}

} // namespace

/// The payment screen against the local server, driven by clicks: it charges the price that it
/// shows, and no other.
class ConfirmPaymentTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row, so every balance below
        // starts from the same 600 coins.
        m_server.emplace();
        m_server->signInAsGuest();
        m_server->addBook(bookId, 30, 2);
        m_server->buyProduct("quillane.coins.600");
    }

    void cleanup()
    {
        // Settles while the server still stands, so that whatever the screens have under way does
        // not meet a server that is gone.
        settle();
        m_server.reset();
    }

    /// A chapter bought before, in the middle of the run quoted, is skipped, not counted.
    void paysForExactlyTheChaptersOffered()
    {
        // Chapter 5 costs 10 of the 600 coins. The purchase has to carry the pst of a quote, here
        // one for this chapter alone.
        QVERIFY(call(buyChaptersWithRequestCompletionBlcok, {.bid = QString::number(bookId),
                                                             .oid = "5",
                                                             .rgc = "1",
                                                             .pmd = "amt",
                                                             .pst = quoteOf(5, 1)->pst})
                    .isSucceed);
        // Chapters 3 to 14 are asked for; 5 is already bought, which leaves 11.
        const PaymentInfoPtr quote = quoteOf(3, 12);
        QCOMPARE(quote->vs.size(), 11);

        ToastLog toasts;
        showPaymentScreen(quote);
        // Ten chapters at 10 coins each make 100, and 90 percent of that is 90.
        QVERIFY(clickText("10 章 9 折"));
        QVERIFY(findText("90 书币"));
        QVERIFY(clickText("确认购买"));
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QCOMPARE(balanceOnServer(), 600 - 10 - 90);
        // The ten chapters are 3, 4 and 6 to 13. Had chapter 5 been counted among them, the run
        // would have ended at 12.
        QVERIFY(isBought(13) && !isBought(14));
    }

    // A row with a change adds the book again at that price; the row without one spends coins
    // instead. The final balances follow from 600 coins: 600 - 30 = 570, 600 - 4 = 596 and 600 -
    // 595 = 5.
    void showsThePriceThatHoldsBeforeItCharges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("coins");
        QTest::newRow("raised") << "price: 30"
                                << "价格已变动"
                                << "30 书币"
                                << "确认购买" << 570LL;
        QTest::newRow("lowered") << "price: 4"
                                 << "价格已变动"
                                 << "4 书币"
                                 << "确认购买" << 596LL;
        QTest::newRow("coins spent elsewhere") << QString() << "书币不足"
                                               << "5 书币"
                                               << "余额不足，去充值" << 5LL;
    }

    /// The server refuses a purchase whose quote no longer holds: nothing is charged, the screen
    /// shows what holds, and takes a press only once that has stood shown for a while.
    void showsThePriceThatHoldsBeforeItCharges()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        QFETCH(QString, shown);
        QFETCH(QString, action);
        QFETCH(qint64, coins);
        ToastLog toasts;
        // Chapter 3 is the first after the two free ones. Its quote is fetched before the change
        // below, so the screen holds a price or balance that is out of date.
        showPaymentScreen(quoteOf(3, 1));
        QVERIFY(waitForText("10 书币"));
        if (change.isEmpty())
            spendElsewhere(595);
        else
            m_server->addBook(bookId, 30, 2, change);
        // Both values are taken after the change, so the purchase made by spendElsewhere is part
        // of the starting point and not of the difference.
        const qsizetype sent = purchasesSent(*m_server);
        const qint64 before = balanceOnServer();

        QVERIFY(clickText("确认购买"));
        QVERIFY(toasts.waitFor(why));
        // A tap straight after the change reaches nothing.
        QWidget *button = findText(action);
        QVERIFY(button);
        tapNow(button);
        settle();
        QVERIFY(find<ConfirmPaymentVC>());
        QVERIFY(findText(shown));
        // One request more, not two: the first press was sent and refused, and the tap right after
        // it sent nothing.
        QCOMPARE(purchasesSent(*m_server), sent + 1);
        QCOMPARE(balanceOnServer(), before);
        // Five coins cannot pay for a chapter of 10, and the button now leads to the top-up, so
        // there is no second purchase to check.
        if (change.isEmpty())
            return;

        // The same button takes a press now that settle has let time pass, and the new price is
        // the one charged.
        QVERIFY(clickText(action));
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return !find<ConfirmPaymentVC>(); }));
        QCOMPARE(purchasesSent(*m_server), sent + 2);
        QCOMPARE(balanceOnServer(), coins);
    }

private:
    /// On another book, as from another device.
    void spendElsewhere(qint64 coins)
    {
        constexpr qint64 otherBookId = 9;
        // With three chapters, two of them free, chapter 3 is the one to pay for. Its price is the
        // whole sum, so a single purchase takes exactly that many coins.
        m_server->addBook(otherBookId, 3, 2, QString("price: %1").arg(coins));
        const PaymentInfoPtr quote = call(getVolumePaymentInfoWithRequestCompletionBlcok,
                                          {.bid = QString::number(otherBookId), .oid = "3"})
                                         .resultModel.paymentInfo;
        const bool bought =
            call(buyChaptersWithRequestCompletionBlcok, {.bid = QString::number(otherBookId),
                                                         .oid = "3",
                                                         .rgc = "1",
                                                         .pmd = "amt",
                                                         .pst = quote->pst})
                .isSucceed;
        QVERIFY(bought);
    }

    std::optional<TestServer> m_server;
};

QL_TEST(ConfirmPaymentTest)
#include "ConfirmPaymentTest.moc"
