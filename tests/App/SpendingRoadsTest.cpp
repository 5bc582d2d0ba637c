#include "App/Support/Application.h"
#include "App/Support/PageRhythm.h"
#include "App/Support/PaidReading.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/PressRhythm.h"
#include "Platform/Ui/PressSettle.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int lateAnswerMs = 1000;
constexpr int tapsAfterTheScreen = 10;

/// The page before was turned long ago, as a slow reader turns them.
void pauseAsASlowReader()
{
    QTest::qWait(int(PressRhythm::longestBeat.count()));
}

} // namespace

/// The other ways by which the payment screen comes up under a reader's finger: a slow reader buys
/// as soon as the price has stood for its second, and a rhythm that goes on after a purchase or
/// across the end of a free period buys nothing.
class SpendingRoadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::setValue(kIsFirstEnterReader, true); }
    void cleanup() { Clock::setFixedTime(std::nullopt); }

    void aSlowReaderBuysASecondAfterThePrice()
    {
        Application app;
        QVERIFY(openPaidBook(app, PaidBook::AfterThreeFree, 2));
        pauseAsASlowReader();
        click(&AppWindow::shared(), paymentPlace);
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
        QVERIFY(openPaidBook(app, PaidBook::AfterThreeFree, 2));
        pauseAsASlowReader();
        click(&AppWindow::shared(), paymentPlace);
        QVERIFY(waitUntil(paymentHasCome));
        QVERIFY(waitUntilNothingHoldsPresses());
        QElapsedTimer sinceTheTap;
        sinceTheTap.start();
        QVERIFY(oneTapBuys(app.server, 3, 1));
        QTest::qWait(std::max<int>(0, rhythm.apartMs - int(sinceTheTap.elapsed())));

        QVERIFY(tapInRhythm(app.server, {quoteRequest}, LateFrom::Request, paymentPlace, rhythm,
                            tapsAfterTheScreen, paymentHasCome));
        QCOMPARE(coinPurchases(app.server), 1);
        QVERIFY(waitUntilNothingHoldsPresses());
        QVERIFY(oneTapBuys(app.server, 4, 2));
    }

    void pagingAcrossMidnightBuysNothing_data() { addRhythmRows({{1900, 0}}); }

    /// The book's free period ends between two page taps: the chapter that the next one turns to
    /// is for sale, and its payment screen comes up under the rhythm.
    void pagingAcrossMidnightBuysNothing()
    {
        const PageRhythm rhythm = fetchRhythm();
        Clock::setFixedTime(lastFreeSecond);
        Application app;
        QVERIFY(openPaidBook(app, PaidBook::FreeForADay, 0));
        QTimer midnight;
        midnight.setSingleShot(true);
        QObject::connect(&midnight, &QTimer::timeout,
                         [] { Clock::setFixedTime(lastFreeSecond.addSecs(2)); });
        midnight.start(rhythm.apartMs / 2);

        QVERIFY(tapInRhythm(app.server, {quoteRequest}, LateFrom::Request, paymentPlace, rhythm,
                            tapsAfterTheScreen, paymentHasCome));
        QVERIFY(!midnight.isActive());
        QCOMPARE(coinPurchases(app.server), 0);
        QCOMPARE(coinsOnServer(), 600);
        QVERIFY(waitUntilNothingHoldsPresses());
        QVERIFY(oneTapBuys(app.server, 2, 1));
    }
};

QL_TEST(SpendingRoadsTest)
#include "SpendingRoadsTest.moc"
