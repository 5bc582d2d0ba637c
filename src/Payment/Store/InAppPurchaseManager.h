#pragma once

#include <QString>

#include <functional>

/// Buys coins and VIP months in the platform's store and has the content server credit them.
/// A receipt is stored before it is sent and stays until the server has accepted it, so neither a
/// failure nor a kill loses it; the server credits each once, however often it comes.
namespace ql::InAppPurchaseManager {

/// Called for each step with its message, and once at the end. An end without success and without
/// a message means that the receipt is kept and will be sent again. Messages are not localized yet.
using Progress = std::function<void(bool finished, bool succeeded, const QString &message)>;

/// What to tell the user at such an end.
inline constexpr char receiptKeptMessage[] = "非常遗憾，服务器抽风啦！交易会自动完成";

/// On success the cached user is up to date, and kUserMayBuyVIPNotification follows the last call.
void buyAppleProductWithAppleIdCompletionBlock(const QString &productId, Progress progress);

/// Finds the product that a store page names as "type=1&index=0"; a null text if there is none.
void identifierOfProductTypeFromWeb(const QString &parameters,
                                    std::function<void(const QString &)> completion);

/// Sends the current user's waiting receipts, in three rounds at most.
void sendUnfinishedReceptions();

} // namespace ql::InAppPurchaseManager
