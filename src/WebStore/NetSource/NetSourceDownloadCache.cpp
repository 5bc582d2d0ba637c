/*
 * Reads and writes the downloading and finished lists of one account in the shared store. The
 * public functions differ only in list key and direction; store and load do the work, and both
 * find their table through tableOf.
 */
#include "WebStore/NetSource/NetSourceDownloadCache.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/CacheManager.h"

namespace ql::QLUserCacheManager {

namespace {

/// The account's table, made when it is missing.
QString tableOf(const QString &accountKey)
{
    // An empty key and the signed-in user's own unId lead to the same table, so both ways of
    // naming that user see the same lists.
    const UserPtr user = UserManager2::cachedUser();
    if (accountKey.isEmpty() || (user && user->unId == accountKey))
        return CacheManager::userTableName();
    const QString table = CacheManager::tableNameForAccountKey(accountKey);
    // Another account may have no table yet, so it is created here, for a read as well as for a
    // write. An empty name means that the key gives no table.
    if (!table.isEmpty())
        CacheManager::sharedDefaultStore().createTableWithName(table);
    return table;
}

void store(const QList<NetSourceDownloadItemPtr> &items, const QString &key,
           const QString &accountKey)
{
    const QString table = tableOf(accountKey);
    if (!table.isEmpty())
        CacheManager::cacheObjectForKeyIntoTableValueStore(items, key, table,
                                                           CacheManager::sharedDefaultStore());
}

std::optional<QList<NetSourceDownloadItemPtr>> load(const QString &key, const QString &accountKey)
{
    const QString table = tableOf(accountKey);
    // No table gives nullopt and not an empty list, so a caller can tell "nothing could be read"
    // from "no items".
    if (table.isEmpty())
        return std::nullopt;
    return CacheManager::cachedObjectForKeyFromTableValueStore<QList<NetSourceDownloadItemPtr>>(
        key, table, CacheManager::sharedDefaultStore());
}

} // namespace

void cacheDownloadingNetSourceDownloadItems(const QList<NetSourceDownloadItemPtr> &items,
                                            const QString &accountKey)
{
    store(items, kCacheNetSourceDownloadingItemKey, accountKey);
}

void cacheFinishedNetSourceDownloadItems(const QList<NetSourceDownloadItemPtr> &items,
                                         const QString &accountKey)
{
    store(items, kCacheNetSourceDownloadedItemKey, accountKey);
}

std::optional<QList<NetSourceDownloadItemPtr>>
cachedDownloadingNetSourceDownloadItems(const QString &accountKey)
{
    return load(kCacheNetSourceDownloadingItemKey, accountKey);
}

std::optional<QList<NetSourceDownloadItemPtr>>
cachedFinishedNetSourceDownloadItems(const QString &accountKey)
{
    return load(kCacheNetSourceDownloadedItemKey, accountKey);
}

} // namespace ql::QLUserCacheManager
