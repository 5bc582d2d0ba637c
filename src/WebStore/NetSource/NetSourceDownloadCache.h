#pragma once

#include "WebStore/NetSource/NetSourceDownloadItem.h"

#include <QList>

// The two net-source lists in a user's table, each always written whole. The account key is the
// user's `unId`; an empty one means the user signed in now. Without a usable user writes are
// dropped and reads give nothing.
namespace ql::QLUserCacheManager {

inline constexpr QLatin1String
    kCacheNetSourceDownloadingItemKey("kCacheNetSourceDownloadingItemKey");
inline constexpr QLatin1String kCacheNetSourceDownloadedItemKey("kCacheNetSourceDownloadedItemKey");

void cacheDownloadingNetSourceDownloadItems(const QList<NetSourceDownloadItemPtr> &items,
                                            const QString &accountKey = {});
void cacheFinishedNetSourceDownloadItems(const QList<NetSourceDownloadItemPtr> &items,
                                         const QString &accountKey = {});
std::optional<QList<NetSourceDownloadItemPtr>>
cachedDownloadingNetSourceDownloadItems(const QString &accountKey = {});
std::optional<QList<NetSourceDownloadItemPtr>>
cachedFinishedNetSourceDownloadItems(const QString &accountKey = {});

} // namespace ql::QLUserCacheManager
