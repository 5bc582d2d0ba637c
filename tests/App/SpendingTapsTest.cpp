#include "App/Support/Application.h"
#include "App/Support/PageRhythm.h"
#include "App/Support/PaidReading.h"
#include "Platform/Core/UserDefaults.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// How late the server answers with the price, when it is late.
constexpr int lateAnswerMs = 1000;
/// Enough to tell any rhythm of page taps from a deliberate tap.
constexpr int tapsAfterTheScreen = 10;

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
        QVERIFY(openPaidBook(app, PaidBook::AfterThreeFree, 1));

        // The rhythm begins on the free chapters: its second tap turns to the first paid one.
        QVERIFY(tapInRhythm(app.server, {quoteRequest}, LateFrom::Request, paymentPlace, rhythm,
                            tapsAfterTheScreen, paymentHasCome));
        QCOMPARE(coinPurchases(app.server), 0);
        QVERIFY(paymentHasCome());
        screenshotNow("payment-settling");
        QVERIFY(liesOn(findText("确认购买"), paymentPlace));
        QVERIFY(pressAcrossTheSettleDoesNothing(paymentPlace));
        QCOMPARE(coinPurchases(app.server), 0);
        QCOMPARE(coinsOnServer(), 600);

        // The reader stops, and then taps once.
        QVERIFY(waitUntilNothingHoldsPresses());
        QVERIFY(oneTapBuys(app.server, 3, 1));
    }
};

QL_TEST(SpendingTapsTest)
#include "SpendingTapsTest.moc"
