#pragma once

#include <QList>

#include <memory>

namespace ql {
class AppleOrderModel;
}

/// The purchase receipts of the signed-in user, in the user's table: those the content server has
/// still to credit, and those it has credited.
namespace ql::QLUserCacheManager {

using Receipts = QList<std::shared_ptr<AppleOrderModel>>;

Receipts cachedFaildReceptionList();
/// Whether the list reached the database.
bool cacheFaildReceptionList(const Receipts &receipts);

Receipts cachedSucceedReceptionList();
void cacheSucceedReceptionList(const Receipts &receipts);

} // namespace ql::QLUserCacheManager
