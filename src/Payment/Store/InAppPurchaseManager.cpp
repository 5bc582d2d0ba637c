#include "Payment/Store/InAppPurchaseManager.h"

#include "Account/Manager/AccountManager.h"
#include "Foundation/Notifications.h"
#include "Network/NetworkService.h"
#include "Network/Records/AppleOrderModel.h"
#include "Payment/Store/Products.h"
#include "Payment/Store/ReceiptLists.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>

// The platform's store is a stand-in here: it asks the user, says that no money moves, and writes
// a receipt that the content server accepts. The receipt is what the rest relies on: it is stored
// before it is sent, and leaves the waiting list only when the server has credited it.

namespace ql::InAppPurchaseManager {

namespace {

using Receipt = std::shared_ptr<AppleOrderModel>;
using Receipts = QList<Receipt>;

constexpr int resendRounds = 3;

Receipt newReceipt(const QString &productId)
{
    auto receipt = std::make_shared<AppleOrderModel>();
    receipt->transactionIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    receipt->productIdentifier = productId;
    const QJsonObject content{{"transid", receipt->transactionIdentifier}, {"prodid", productId}};
    receipt->base64Reception =
        QString::fromLatin1(QJsonDocument(content).toJson(QJsonDocument::Compact).toBase64());
    return receipt;
}

/// Whether the receipt is stored, so that neither a failure nor a kill can lose it.
bool keepWaiting(const Receipt &receipt)
{
    Receipts waiting = QLUserCacheManager::cachedFaildReceptionList();
    waiting.append(receipt);
    return QLUserCacheManager::cacheFaildReceptionList(waiting);
}

/// Moves the receipt from the waiting list to the credited one. It joins the credited list first,
/// so that a kill between the two writes leaves it on both, and the server's answer to the next
/// sending moves it again, rather than on neither.
void markCredited(const Receipt &receipt)
{
    const auto isSame = [&](const Receipt &other) {
        return other->transactionIdentifier == receipt->transactionIdentifier;
    };
    Receipts credited = QLUserCacheManager::cachedSucceedReceptionList();
    if (std::ranges::none_of(credited, isSame)) {
        credited.prepend(receipt);
        QLUserCacheManager::cacheSucceedReceptionList(credited);
    }
    Receipts waiting = QLUserCacheManager::cachedFaildReceptionList();
    waiting.removeIf(isSame);
    QLUserCacheManager::cacheFaildReceptionList(waiting);
}

void send(const Receipt &receipt, std::function<void(bool credited)> completion)
{
    NetworkService::iAPAuthWithRequestCompletionBlcok(
        *receipt, [receipt, completion](const NetworkError &error, const NetworkResult &result) {
            const bool credited = !error && result.isSucceed;
            if (credited)
                markCredited(receipt);
            completion(credited);
        });
}

void sendRound(int round)
{
    const Receipts waiting = QLUserCacheManager::cachedFaildReceptionList();
    if (waiting.isEmpty() || round >= resendRounds)
        return;
    auto left = std::make_shared<qsizetype>(waiting.size());
    auto anyFailed = std::make_shared<bool>(false);
    for (const Receipt &receipt : waiting) {
        send(receipt, [round, left, anyFailed](bool credited) {
            *anyFailed = *anyFailed || !credited;
            if (--*left > 0)
                return;
            UserManager2::refreshUserInfo(
                [] { NotificationCenter::post(kUserMayBuyVIPNotification); });
            if (*anyFailed)
                sendRound(round + 1);
        });
    }
}

} // namespace

void buyAppleProductWithAppleIdCompletionBlock(const QString &productId, Progress progress)
{
    fetchProducts([productId, progress](const NetworkError &error, const QList<Product> &products) {
        const auto product = std::ranges::find(products, productId, &Product::identifier);
        if (error || product == products.end()) {
            progress(PurchaseStep::Failed, "商品信息获取失败");
            return;
        }
        ViewUtils::hideProgressView();
        const QString message = QString("体验商店不会产生任何真实费用，确认购买“%1”（%2）吗？")
                                    .arg(product->name, priceText(product->yuan));
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            message, "确认购买", "取消", "购买确认",
            [productId, progress](ViewUtils::AlertButton button) {
                if (button != ViewUtils::AlertButton::Confirm) {
                    progress(PurchaseStep::Failed, "已取消购买");
                    return;
                }
                const Receipt receipt = newReceipt(productId);
                // A purchase whose receipt only memory holds could be lost with the process.
                if (!keepWaiting(receipt)) {
                    progress(PurchaseStep::Failed, "无法保存购买凭证，请检查存储空间后重试");
                    return;
                }
                progress(PurchaseStep::Verifying, "正在验证购买…");
                send(receipt, [progress](bool credited) {
                    if (!credited) {
                        progress(PurchaseStep::ReceiptKept, receiptKeptMessage);
                        return;
                    }
                    UserManager2::refreshUserInfo([progress] {
                        progress(PurchaseStep::Succeeded, "购买成功");
                        NotificationCenter::post(kUserMayBuyVIPNotification);
                    });
                });
            });
    });
}

void identifierOfProductTypeFromWeb(const QString &parameters,
                                    std::function<void(const QString &)> completion)
{
    QHash<QString, QString> pairs;
    for (const QString &pair : parameters.split('&')) {
        const QStringList pieces = pair.split('=');
        if (pieces.size() >= 2)
            pairs.insert(pieces[0], pieces[1]);
    }
    bool isType = false;
    bool isIndex = false;
    const int type = pairs.value("type").toInt(&isType);
    const qint64 index = pairs.value("index").toLongLong(&isIndex);
    if (!isType || !isIndex) {
        completion({});
        return;
    }
    fetchProducts([type, index, completion](const NetworkError &, const QList<Product> &products) {
        for (const Product &product : products) {
            if (int(product.type) == type && product.index == index) {
                completion(product.identifier);
                return;
            }
        }
        completion({});
    });
}

void sendUnfinishedReceptions()
{
    sendRound(0);
}

} // namespace ql::InAppPurchaseManager
