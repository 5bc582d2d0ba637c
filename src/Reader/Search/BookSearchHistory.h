#pragma once

#include <QStringList>

/// What the user has searched for inside books, the latest first.
namespace ql::QLUserCacheManager {

QStringList cachedHistory();
void cacheHistories(const QStringList &texts);
void clearHistory();

} // namespace ql::QLUserCacheManager
