#include "App/Support/Application.h"
#include "App/Support/PageRhythm.h"
#include "App/TabBar/TabBarVC.h"
#include "Network/NetworkService.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Store/Products.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/PressRhythm.h"
#include "Platform/Ui/PressSettle.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "ServerSupport/Calls.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

#include <QElapsedTimer>

using namespace ql;
using namespace ql::test;

namespace {

/// How late the server answers with the price, when it is late.
constexpr int lateAnswerMs = 1000;
/// Enough to tell any rhythm of page taps from a deliberate tap.
constexpr int tapsAfterTheScreen = 10;

/// Three free chapters of one page each, then paid ones of ten coins.
constexpr qint64 paidBookId = 7101;
const QString quote = "downloadcachekey";
/// On the payment screen's 确认购买, where the reader turns to the next page.
constexpr QPoint place(340, 451);

qsizetype coinPurchases(const TestServer &server)
{
    return std::ranges::count_if(
        server.requests("downloadbatchcachekey"),
        [](const server::Request &request) { return request.text("pmd") == "amt"; });
}

qint64 coinsOnServer()
{
    std::optional<qint64> coins;
    fetchAccount([&](const NetworkError &error, const AccountState &state) {
        coins = error ? -1 : state.coins;
    });
    return waitUntil([&] { return coins.has_value(); }) ? *coins : -1;
}

QLBaseReaderController &controller()
{
    return *find<BookReaderVC>()->readerModelController();
}

/// Whether the place lies on the shown widget, so that the taps were aimed at it.
bool liesOn(const QWidget *widget, QPoint place)
{
    const QWidget *window = &AppWindow::shared();
    return widget && QRect(widget->mapTo(window, QPoint()), widget->size()).contains(place);
}

/// The paid book in the reader on the given free chapter, with coins to buy it.
[[nodiscard]] bool openThePaidBook(Application &app, qsizetype chapterIndex)
{
    app.server.addBook(paidBookId, 5, 3);
    app.server.buyProduct("quillane.coins.600");
    const BookPtr book = call(NetworkService::getBookInfoWithRequestCompletionBlcok,
                              {{"bid", QString::number(paidBookId)}})
                             .resultModel;
    if (!book)
        return false;
    book->isTempBook = true;
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, chapterIndex);
    const bool opened = waitUntil([chapterIndex] {
        return find<BookReaderVC>() && controller().rcCanMenuRespond()
               && controller().rcChapterIndex() == chapterIndex;
    });
    settle();
    return opened;
}

bool paymentHasCome()
{
    return find<ConfirmPaymentVC>() != nullptr;
}

/// A deliberate tap once the button looks ready buys the chapter, once.
[[nodiscard]] bool oneTapBuys(const TestServer &server, qsizetype chapterIndex, qsizetype bought)
{
    ToastLog toasts;
    click(&AppWindow::shared(), place);
    return toasts.waitFor("购买成功") && waitUntil([] { return !paymentHasCome(); })
           && waitUntil([=] { return controller().rcChapterIndex() == chapterIndex; })
           && coinPurchases(server) == bought && coinsOnServer() == 600 - 10 * bought;
}

} // namespace

/// Page taps in rhythm at the reader's page-turn place, over which the payment screen comes up,
/// buy nothing for as long as the rhythm goes on; a tap after a pause buys once.
class SpendingTapsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }

    void thePaymentScreenTakesNoPageTapInRhythm_data()
    {
        // The quick and the slow end of a reader's rhythms, and the one that bought most.
        addRhythmRows({{1000, lateAnswerMs},
                       {1600, lateAnswerMs},
                       {2500, lateAnswerMs},
                       {500, 0},
                       {1600, 0},
                       {2500, 0}});
    }

    void thePaymentScreenTakesNoPageTapInRhythm()
    {
        const PageRhythm rhythm = fetchRhythm();
        Application app;
        QVERIFY(openThePaidBook(app, 1));

        // The rhythm begins on the free chapters: its second tap turns to the first paid one.
        QVERIFY(tapInRhythm(app.server, {quote}, LateFrom::Request, place, rhythm,
                            tapsAfterTheScreen, paymentHasCome));
        QCOMPARE(coinPurchases(app.server), 0);
        QVERIFY(paymentHasCome());
        screenshotNow("payment-settling");
        QVERIFY(liesOn(findText("确认购买"), place));
        QVERIFY(pressAcrossTheSettleDoesNothing(place));
        QCOMPARE(coinPurchases(app.server), 0);
        QCOMPARE(coinsOnServer(), 600);

        // The reader stops, and then taps once.
        QVERIFY(waitUntilNothingHoldsPresses());
        QVERIFY(oneTapBuys(app.server, 3, 1));
    }

    /// The page before was turned long ago: the price need only stand for its second.
    void aSlowReaderBuysASecondAfterThePrice()
    {
        Application app;
        QVERIFY(openThePaidBook(app, 2));
        QTest::qWait(int(PressRhythm::longestBeat.count()));
        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil(paymentHasCome));
        QVERIFY(waitForText("确认购买"));
        QElapsedTimer priced;
        priced.start();
        QVERIFY(waitUntilNothingHoldsPresses());
        // The screen's way in and the veil's clearing come on top, slower on a busy machine.
        QCOMPARE_LT(priced.elapsed(), PressSettle::settleMs + 1500);
        QVERIFY(oneTapBuys(app.server, 3, 1));
    }

    void aPageTapAfterAPurchaseBuysNothing_data() { addRhythmRows({{1600, lateAnswerMs}}); }

    /// The reader buys a chapter and goes on turning pages at once: the next chapter's payment
    /// screen comes up under the rhythm.
    void aPageTapAfterAPurchaseBuysNothing()
    {
        const PageRhythm rhythm = fetchRhythm();
        Application app;
        QVERIFY(openThePaidBook(app, 2));
        QTest::qWait(int(PressRhythm::longestBeat.count()));
        click(&AppWindow::shared(), place);
        QVERIFY(waitUntil(paymentHasCome));
        QVERIFY(waitUntilNothingHoldsPresses());
        QElapsedTimer sinceTheTap;
        sinceTheTap.start();
        QVERIFY(oneTapBuys(app.server, 3, 1));
        QTest::qWait(std::max<int>(0, rhythm.apartMs - int(sinceTheTap.elapsed())));

        QVERIFY(tapInRhythm(app.server, {quote}, LateFrom::Request, place, rhythm,
                            tapsAfterTheScreen, paymentHasCome));
        QCOMPARE(coinPurchases(app.server), 1);
        QVERIFY(waitUntilNothingHoldsPresses());
        QVERIFY(oneTapBuys(app.server, 4, 2));
    }
};

QL_TEST(SpendingTapsTest)
#include "SpendingTapsTest.moc"
