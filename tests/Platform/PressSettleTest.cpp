#include "Platform/Ui/PressSettle.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Screen.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

/// What the button of a spending screen takes, as the screen and its price come and change.
class PressSettleTest : public QObject
{
    Q_OBJECT

private slots:
    void takesAPressOnlyOnceShownAndPricedForAMoment()
    {
        auto *screen = new Screen;
        auto *buy = new Button("购买", screen->view());
        buy->setGeometry(20, 100, 200, 44);
        int purchases = 0;
        buy->onClick([&purchases] { ++purchases; });
        showScreen(screen);
        settle();
        auto *settling = new PressSettle(buy);

        // Shown, but with no price yet, it waits for as long as the price does.
        settling->setShown(true);
        QTest::qWait(PressSettle::settleMs + 200);
        click(buy);
        QCOMPARE(purchases, 0);

        settling->setPriceShown(true);
        tapNow(buy);
        settle();
        QCOMPARE(purchases, 0);
        click(buy);
        QCOMPARE(purchases, 1);

        // A finger on the button when the price changes has not seen the new one: its release,
        // after the time, buys nothing.
        press(buy, buy->rect().center());
        QVERIFY(buy->isDown());
        settling->setPriceShown(true);
        QVERIFY(!buy->isDown());
        release();
        settle();
        QCOMPARE(purchases, 1);

        // Covered and back, it takes its time again.
        settling->setShown(false);
        settling->setShown(true);
        tapNow(buy);
        QCOMPARE(purchases, 1);
        settle();
        click(buy);
        QCOMPARE(purchases, 2);
    }
};

QL_TEST(PressSettleTest)
#include "PressSettleTest.moc"
