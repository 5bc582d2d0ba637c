#include "App/Durability/ChildSupport.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Network/Records/AppleOrderModel.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Payment/Store/Products.h"
#include "Payment/Store/ReceiptLists.h"
#include "Platform/Core/Home.h"
#include "ServerSupport/TestServer.h"
#include "Support/Files.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QFile>
#include <QSet>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

constexpr auto productId = "quillane.coins.600";
constexpr qint64 coinsOfProduct = 600;

using Receipts = QList<std::shared_ptr<AppleOrderModel>>;

/// The receipts that had been stored when the purchase reported back, one id to a line.
QString boughtPath()
{
    return Home::path() + "/bought";
}

QStringList idsOf(const Receipts &receipts)
{
    QStringList ids;
    for (const auto &receipt : receipts)
        ids.append(receipt->transactionIdentifier);
    return ids;
}

/// Remembers every receipt that the purchase has stored by now.
void noteBoughtReceipts()
{
    const QStringList known =
        QString::fromUtf8(readFile(boughtPath())).split('\n', Qt::SkipEmptyParts);
    QStringList all = idsOf(QLUserCacheManager::cachedFaildReceptionList())
                      + idsOf(QLUserCacheManager::cachedSucceedReceptionList());
    QFile file(boughtPath());
    QVERIFY(file.open(QFile::Append));
    for (const QString &id : std::as_const(all))
        if (!known.contains(id))
            file.write(id.toUtf8() + '\n');
}

/// Buys through the store's own dialog, and waits for the purchase to end either way. The step is
/// reported as the stored receipt goes to the server, so that a kill soon after falls while the
/// server credits it.
void buyOnce()
{
    bool isFinished = false;
    InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
        productId, [&](PurchaseStep step, const QString &) {
            isFinished = step != PurchaseStep::Verifying;
            if (!isFinished) {
                noteBoughtReceipts();
                reportStep();
            }
        });
    QVERIFY(clickText("确认购买"));
    QVERIFY(waitUntil([&] { return isFinished; }));
}

qint64 balance()
{
    std::optional<qint64> coins;
    fetchAccount([&](const NetworkError &error, const AccountState &account) {
        coins = error ? -1 : account.coins;
    });
    return waitUntil([&] { return coins.has_value(); }) ? *coins : -1;
}

} // namespace

/// Purchases while the content server fails or answers, killed at random moments: no receipt is
/// lost, and each is credited once after the next start.
class ReceiptKillTest : public QObject
{
    Q_OBJECT

private slots:
    void receiptsOutliveFailuresAndKills()
    {
        TestServer server;
        const QString home = scratchPath("killed");
        pointChildAt(home, server.url());
        server.answerWith("appstroepay", server::Response::error(500));
        for (int steps = 1; steps <= 3; ++steps)
            QVERIFY(killChildProcessAfter("buyUntilKilled", home, steps, steps * 7ms));
        // Now the server credits, and kills fall between its answer and the stored mark.
        server.answerNormally("appstroepay");
        for (int steps = 1; steps <= 4; ++steps)
            QVERIFY(killChildProcessAfter("buyUntilKilled", home, steps, steps * 700us));
        QVERIFY(runInChildProcess("checkReceiptsAfterKill", home));
    }

    void aReceiptThatCannotBeStoredStopsThePurchase()
    {
        TestServer server;
        server.signInAsGuest();
        showWindow();
        const qint64 before = balance();
        QString message;
        std::optional<PurchaseStep> last;
        {
            const FullDisk full(Home::documents() + "/cache.db");
            InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
                productId, [&](PurchaseStep step, const QString &text) {
                    last = step;
                    message = text;
                });
            QVERIFY(clickText("确认购买"));
            QVERIFY(waitUntil([&] { return last && *last != PurchaseStep::Verifying; }));
        }
        // Nothing was kept to send again: the purchase failed outright.
        QCOMPARE(*last, PurchaseStep::Failed);
        QCOMPARE(message, "无法保存购买凭证，请检查存储空间后重试");
        QVERIFY(server.requests("appstroepay").isEmpty());
        QCOMPARE(balance(), before);
        QVERIFY(isDatabaseSound(Home::documents() + "/cache.db"));
    }

    void buyUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        showWindow();
        signInOnce();
        InAppPurchaseManager::sendUnfinishedReceptions();
        for (;;)
            buyOnce();
    }

    void checkReceiptsAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(isDatabaseSound(Home::documents() + "/cache.db"));
        signInOnce();
        InAppPurchaseManager::sendUnfinishedReceptions();
        QVERIFY(waitUntil([] { return QLUserCacheManager::cachedFaildReceptionList().isEmpty(); }));

        const QStringList credited = idsOf(QLUserCacheManager::cachedSucceedReceptionList());
        const QSet<QString> distinct(credited.begin(), credited.end());
        QCOMPARE(distinct.size(), credited.size());
        const QStringList bought =
            QString::fromUtf8(readFile(boughtPath())).split('\n', Qt::SkipEmptyParts);
        // Each reported purchase made a receipt of its own: 1 + 2 + 3 while the server failed, and
        // 1 + 2 + 3 + 4 after.
        QVERIFY(bought.size() >= 16);
        for (const QString &id : bought)
            QVERIFY2(distinct.contains(id), qPrintable(id));
        QCOMPARE(balance(), coinsOfProduct * credited.size());
    }
};

QL_TEST(ReceiptKillTest)
#include "ReceiptKillTest.moc"
