#include "Platform/Ui/PressSettle.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Screen.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

constexpr int tapMs = 60;

/// A page with a buy button that it shows only when asked, as a spending screen comes up.
struct Shop
{
    Shop()
    {
        auto *screen = new Screen;
        buy = new Button("购买", screen->view());
        buy->setGeometry(20, 100, 200, 44);
        buy->onClick([this] { ++purchases; });
        buy->hide();
        showScreen(screen);
        settle();
        settling = new PressSettle(buy);
    }

    void tap()
    {
        pressNow(buy, buy->rect().center());
        QTest::qWait(tapMs);
        releaseNow();
    }

    Button *buy = nullptr;
    PressSettle *settling = nullptr;
    int purchases = 0;
};

} // namespace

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

    void takesNoTapOfARhythmUntilItEnds_data()
    {
        QTest::addColumn<int>("apartMs");
        QTest::newRow("0.5 s apart") << 500;
        QTest::newRow("2.5 s apart") << 2500;
        QTest::newRow("3 s apart") << 3000;
    }

    /// The reader turns pages in rhythm; the button comes up under the finger with its price
    /// between two taps, and the rhythm goes on.
    void takesNoTapOfARhythmUntilItEnds()
    {
        QFETCH(int, apartMs);
        Shop shop;
        shop.tap();
        QTest::qWait(apartMs - tapMs);
        shop.tap();
        shop.buy->show();
        shop.settling->setShown(true);
        shop.settling->setPriceShown(true);
        for (int tap = 0; tap < 10; ++tap) {
            QTest::qWait(apartMs - tapMs);
            shop.tap();
        }
        QCOMPARE(shop.purchases, 0);

        // A pause, then one tap.
        QVERIFY(waitUntil([&] { return shop.settling->isSettled(); }));
        shop.tap();
        QCOMPARE(shop.purchases, 1);
    }

    /// A key on the focused button buys no sooner than a press does.
    void takesNoKeyWhileItSettles()
    {
        Shop shop;
        shop.buy->show();
        shop.buy->setFocusPolicy(Qt::StrongFocus);
        shop.buy->setFocus();
        QVERIFY(shop.buy->hasFocus());
        shop.settling->setShown(true);
        shop.settling->setPriceShown(true);
        QTest::keyClick(shop.buy, Qt::Key_Space);
        QVERIFY(!shop.settling->isSettled());
        QCOMPARE(shop.purchases, 0);
        QVERIFY(waitUntil([&] { return shop.settling->isSettled(); }));
        QTest::keyClick(shop.buy, Qt::Key_Space);
        QCOMPARE(shop.purchases, 1);
    }
};

QL_TEST(PressSettleTest)
#include "PressSettleTest.moc"
