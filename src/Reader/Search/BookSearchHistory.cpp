/*
 * Keeps the search history as one list of strings under a single key of the user's cache table, so
 * each write passes the whole list, already in order.
 */
#include "Reader/Search/BookSearchHistory.h"

#include "Foundation/CacheLayer/CacheManager.h"

namespace ql::QLUserCacheManager {

namespace {

constexpr QLatin1String kBookSearchHistoryCacheKey("kBookSearchHistoryCacheKey");

} // namespace

QStringList cachedHistory()
{
    return CacheManager::userValue<QStringList>(kBookSearchHistoryCacheKey);
}

void cacheHistories(const QStringList &texts)
{
    CacheManager::cacheObjectIntoUserTableForKey(texts, kBookSearchHistoryCacheKey);
}

void clearHistory()
{
    CacheManager::deleteObjectFromUserTableForKey(kBookSearchHistoryCacheKey);
}

} // namespace ql::QLUserCacheManager
