#pragma once

#include <QString>

#include <functional>

namespace ql {

/// Where a purchase stands as it reports. Every step but Verifying ends the purchase.
enum class PurchaseStep {
    /// The receipt is on its way to the server.
    Verifying,
    /// Nothing was bought, as the message says.
    Failed,
    /// The server did not take the receipt; it is kept and will be sent again.
    ReceiptKept,
    Succeeded,
};

} // namespace ql

/// Buys coins and VIP months in the platform's store and has the content server credit them.
/// A receipt is stored before it is sent and stays until the server has accepted it, so neither a
/// failure nor a kill loses it; the server credits each once, however often it comes.
namespace ql::InAppPurchaseManager {

/// Called for each step with a message to show, and once at the end. Messages are not localized
/// yet.
using Progress = std::function<void(PurchaseStep step, const QString &message)>;

/// The message of PurchaseStep::ReceiptKept.
inline constexpr char receiptKeptMessage[] = "非常遗憾，服务器抽风啦！交易会自动完成";

/// On success the cached user is up to date, and kUserMayBuyVIPNotification follows the last call.
void buyAppleProductWithAppleIdCompletionBlock(const QString &productId, Progress progress);

/// Finds the product that a store page names as "type=1&index=0"; a null text if there is none.
void identifierOfProductTypeFromWeb(const QString &parameters,
                                    std::function<void(const QString &)> completion);

/// Sends the current user's waiting receipts, in three rounds at most.
void sendUnfinishedReceptions();

} // namespace ql::InAppPurchaseManager
