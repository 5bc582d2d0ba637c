/*
 * Drives top-ups and membership purchases from the tile to the confirmed sheet, then compares the
 * card on the screen with the account on the server. A purchase yields a receipt that is sent to
 * the server; QLUserCacheManager holds one list of receipts still to be sent and one of those that
 * were accepted, and several tests read or rewrite these lists. Answers come through the event
 * loop, so the tests wait for a text or value before they go on. Further tests call
 * InAppPurchaseManager directly, without a purchase screen.
 */
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "Network/NetworkError.h"
#include "Network/Records/AppleOrderModel.h"
#include "Payment/Screens/ApplePurchaseVC.h"
#include "Payment/Screens/PurchaseControls.h"
#include "Payment/Screens/VIPPurchaseVC.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Payment/Store/ReceiptLists.h"
#include "Platform/Core/Clock.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

#include <QDate>

using namespace ql;
using namespace ql::test;

namespace {

// Gives an empty string while no card is found, so it can be polled from the moment a screen is
// shown.
QString cardValue()
{
    const auto *card = find<HeroCard>();
    return card ? card->value() : QString();
}

// Turns the fetch with a callback into a plain call by waiting for its answer. An error leaves
// account empty, so the wait runs out and the caller gets nullopt.
std::optional<AccountState> accountOnServer()
{
    std::optional<AccountState> account;
    fetchAccount([&](const NetworkError &error, const AccountState &state) {
        if (!error)
            account = state;
    });
    const bool answered = waitUntil([&] { return account.has_value(); });
    return answered ? account : std::nullopt;
}

/// Chooses the tile, taps the screen's action and confirms in the store's sheet.
[[nodiscard]] bool buy(const QString &tile, const QString &action)
{
    // Each part runs only if the one before it succeeded, and the sheet has to be up before its
    // button is clicked. True means that the confirmation was clicked, not that the purchase is
    // through, so callers still wait for the result.
    return clickText(tile) && clickText(action) && waitForText("购买确认") && clickText("确认购买");
}

} // namespace

/// The top-up and membership screens against the local server, driven by clicks.
class PurchaseScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The tests look for texts in simplified Chinese, and one of them switches the script, so
        // the language is set again before each test.
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        m_server = std::make_unique<TestServer>();
        m_server->signInAsGuest();
    }

    void cleanup()
    {
        // Settles before the server goes, so that work still under way finds it there.
        settle();
        m_server.reset();
    }

    void topUpShowsTheBalanceThatTheServerCredited()
    {
        ToastLog toasts;
        showScreen(new ApplePurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "0"; }));
        QVERIFY(waitForText("本地书城的书币仅供体验，不会产生任何真实费用"));
        QVERIFY(waitForText("5000书币"));
        QVERIFY(findText("¥6"));

        QVERIFY(buy("1200书币", "立即充值"));
        QVERIFY(toasts.waitFor("购买成功"));
        QVERIFY(waitUntil([] { return cardValue() == "1200"; }));
        // Fetches the account anew, which checks the credit on the server and not just the number
        // on the card.
        QCOMPARE(accountOnServer()->coins, 1200);
        QCOMPARE(m_server->requests("appstroepay").size(), 1);
        // An accepted receipt stands in the succeeded list and no longer in the failed one.
        QVERIFY(QLUserCacheManager::cachedFaildReceptionList().isEmpty());
        QCOMPARE(QLUserCacheManager::cachedSucceedReceptionList().size(), 1);

        // The same screen takes a second purchase, and the coins add up: 1200 + 600 = 1800.
        QVERIFY(buy("600书币", "立即充值"));
        QVERIFY(waitUntil([] { return cardValue() == "1800"; }));
    }

    void aReceiptSentAgainIsNotCreditedTwice()
    {
        showScreen(new ApplePurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "0"; }));
        QVERIFY(buy("3000书币", "立即充值"));
        QVERIFY(waitUntil([] { return cardValue() == "3000"; }));

        // As after a kill between the server's credit and the client's note of it.
        QLUserCacheManager::cacheFaildReceptionList(
            QLUserCacheManager::cachedSucceedReceptionList());
        InAppPurchaseManager::sendUnfinishedReceptions();
        // The list empties only if the client takes the answer to the repeated receipt as a
        // success. Two requests have then been sent, yet the balance is 3000 and not 6000.
        QVERIFY(waitUntil([] { return QLUserCacheManager::cachedFaildReceptionList().isEmpty(); }));
        QCOMPARE(m_server->requests("appstroepay").size(), 2);
        QCOMPARE(accountOnServer()->coins, 3000);
        QCOMPARE(cardValue(), "3000");
    }

    void aCancelledPurchaseSendsNothing()
    {
        ToastLog toasts;
        showScreen(new ApplePurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "0"; }));
        // No tile is tapped first. The sheet comes up all the same, so the screen has a product
        // chosen from the start.
        QVERIFY(clickText("立即充值"));
        QVERIFY(waitForText("购买确认"));
        QVERIFY(clickText("取消"));
        QVERIFY(toasts.waitFor("已取消购买"));
        // Cancelling leaves no receipt behind, neither sent nor kept for later.
        QVERIFY(m_server->requests("appstroepay").isEmpty());
        QVERIFY(QLUserCacheManager::cachedFaildReceptionList().isEmpty());
        // The screen takes the next purchase.
        QVERIFY(buy("600书币", "立即充值"));
        QVERIFY(waitUntil([] { return cardValue() == "600"; }));
    }

    void aRefusedReceiptIsKeptAndSaidSo()
    {
        ToastLog toasts;
        // Set before the purchase, so the store's sheet goes through and it is the sending of the
        // receipt that fails.
        m_server->answerWith("appstroepay", server::Response::error(500));
        showScreen(new ApplePurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "0"; }));
        QVERIFY(buy("600书币", "立即充值"));
        QVERIFY(toasts.waitFor(InAppPurchaseManager::receiptKeptMessage));
        // The paid purchase is not lost: its receipt waits in the failed list while the card still
        // shows 0.
        QCOMPARE(QLUserCacheManager::cachedFaildReceptionList().size(), 1);
        QCOMPARE(cardValue(), "0");

        m_server->answerNormally("appstroepay");
        // Sends the kept receipt again without a new purchase. The screen is still open and has to
        // follow the credit by itself.
        InAppPurchaseManager::sendUnfinishedReceptions();
        QVERIFY(waitUntil([] { return cardValue() == "600"; }));
    }

    void membershipShowsTheLastDayThatTheServerGave()
    {
        ToastLog toasts;
        showScreen(new VIPPurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "未开通"; }));
        QVERIFY(waitForText("12个月"));
        // The description carries the full price and the price per month: 108 / 12 = 9.
        QCOMPARE(findText("12个月")->accessibleDescription(), "¥108 ¥9/月");

        QVERIFY(buy("3个月", "立即开通"));
        QVERIFY(toasts.waitFor("购买成功"));
        const QString lastDay = QDate::currentDate().addMonths(3).toString("yyyy-MM-dd");
        QVERIFY(waitUntil([&] { return cardValue() == lastDay; }));
        QVERIFY(findText("会员有效期至"));
        // The cached user has to carry the new date too, not only the card.
        QCOMPARE(UserManager2::cachedUser()->ulve, lastDay);
        QVERIFY(UserManager2::cachedUser()->isVIPValid());

        // A renewal runs on from the last day.
        QVERIFY(buy("1个月", "立即续费"));
        // The months are added in two steps, as the two purchases were. A single addMonths(4) can
        // differ at the end of a month: 30 November plus 3 is the last day of February, and one
        // more gives 28 or 29 March, while plus 4 gives 30 March.
        const QString renewed =
            QDate::currentDate().addMonths(3).addMonths(1).toString("yyyy-MM-dd");
        QVERIFY(waitUntil([&] { return cardValue() == renewed; }));
        QCOMPARE(accountOnServer()->vipUntil, renewed);
    }

    void anExpiredMembershipSaysSo()
    {
        // Buys one month with the clock set back 60 days. A month has 28 to 31 days, so the last
        // day lies 29 to 32 days in the past once the clock runs normally again.
        Clock::setFixedTime(QDateTime::currentDateTime().addDays(-60));
        m_server->signInAsGuest();
        m_server->buyProduct("quillane.vip.1");
        const QString lastDay = accountOnServer()->vipUntil;
        // An empty value ends the fixed time. This has to come before the screen is shown, or the
        // membership would still count as running.
        Clock::setFixedTime(std::nullopt);
        m_server->signInAsGuest();

        showScreen(new VIPPurchaseVC);
        QVERIFY(waitUntil([&] { return cardValue() == lastDay; }));
        QVERIFY(findText("会员已到期"));
    }

    void aScreenWithoutProductsOffersToTryAgain()
    {
        // The list of products has to fail before the screen asks for it. The screen then offers
        // to load again and shows no button to pay.
        m_server->answerWith("IOSPayConfig", server::Response::error(500));
        showScreen(new ApplePurchaseVC);
        QVERIFY(waitForText("重新加载"));
        screenshot("top-up-without-products");
        QVERIFY(!findText("立即充值"));

        m_server->answerNormally("IOSPayConfig");
        // One click on the retry brings the products, removes the retry itself and leaves the pay
        // button ready for use.
        QVERIFY(clickText("重新加载"));
        QVERIFY(waitForText("600书币"));
        QVERIFY(!findText("重新加载"));
        QVERIFY(findText("立即充值")->isEnabled());
    }

    void textsFollowTheChosenScript()
    {
        showScreen(new VIPPurchaseVC);
        QVERIFY(waitUntil([] { return cardValue() == "未开通"; }));
        // Picks the second tile, index 1, before the switch, so that a screen that rebuilt its
        // tiles and lost the choice would be noticed.
        QVERIFY(clickText("3个月"));
        // Switches to the other script while the screen is open. Its title, headings, button and
        // card all have to change in place.
        AppSetting::sharedAppSetting().changeAppLanguage();
        QVERIFY(waitForText("開通會員"));
        QVERIFY(findText("選擇會員時長"));
        QVERIFY(findText("立即開通"));
        QCOMPARE(cardValue(), "未開通");
        // The choice stays what it was.
        QVERIFY(findText("¥30"));
        QCOMPARE(find<OptionGrid>()->chosen(), 1);
    }

    // The type picks the coins or the memberships and the index a product within them, counted
    // from 0. Parameters that name no product expect a null string.
    void namesProductsAsTheStorePagesDo_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("product");
        QTest::newRow("coins") << "type=1&index=0"
                               << "quillane.coins.600";
        QTest::newRow("membership") << "type=2&index=2"
                                    << "quillane.vip.12";
        QTest::newRow("pairs swapped") << "index=1&type=2"
                                       << "quillane.vip.3";
        QTest::newRow("no such index") << "type=1&index=9" << QString();
        QTest::newRow("no such type") << "type=3&index=0" << QString();
        QTest::newRow("no index") << "type=1" << QString();
        QTest::newRow("not a number") << "type=one&index=0" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void namesProductsAsTheStorePagesDo()
    {
        QFETCH(QString, parameters);
        QFETCH(QString, product);
        // The optional tells a callback that has not come yet from one that came with a null
        // identifier.
        std::optional<QString> found;
        InAppPurchaseManager::identifierOfProductTypeFromWeb(
            parameters, [&](const QString &identifier) { found = identifier; });
        QVERIFY(waitUntil([&] { return found.has_value(); }));
        QCOMPARE(*found, product);
        // Qt treats a null string and an empty one as equal, so the comparison above cannot tell
        // them apart and this one does.
        QCOMPARE(found->isNull(), product.isNull());
    }

    void reportsEachStepOfAPurchase()
    {
        struct Step
        {
            PurchaseStep step;
            QString message;
        };
        QList<Step> steps;
        // Verifying is a step on the way; whatever other step comes last ends the purchase.
        const auto hasEnded = [&] {
            return !steps.isEmpty() && steps.last().step != PurchaseStep::Verifying;
        };
        // A plain screen is enough for the store's sheet to come up over, as the purchase is
        // started by the call below.
        showScreen(new Screen);
        InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
            "quillane.vip.1", [&](PurchaseStep step, const QString &message) {
                steps.append({step, message});
            });
        QVERIFY(waitForText("购买确认"));
        QVERIFY(findText("体验商店不会产生任何真实费用，确认购买“1个月会员”（¥12）吗？"));
        QVERIFY(clickText("确认购买"));
        QVERIFY(waitUntil(hasEnded));
        // Exactly two reports, in this order: the check of the receipt, then the success.
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].step, PurchaseStep::Verifying);
        QVERIFY(!steps[0].message.isEmpty());
        QCOMPARE(steps[1].step, PurchaseStep::Succeeded);
        QCOMPARE(steps[1].message, "购买成功");
        // The sheet has to be gone before the next purchase, or the last check could find this one
        // and fail.
        QVERIFY(waitForTextToGo("购买确认"));

        steps.clear();
        InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
            "quillane.nothing", [&](PurchaseStep step, const QString &message) {
                steps.append({step, message});
            });
        // A product that the store does not know fails in a single step, before a sheet is shown.
        QVERIFY(waitUntil([&] { return !steps.isEmpty(); }));
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0].step, PurchaseStep::Failed);
        QVERIFY(!findText("购买确认"));
    }

private:
    std::unique_ptr<TestServer> m_server;
};

QL_TEST(PurchaseScreensTest)
#include "PurchaseScreensTest.moc"
