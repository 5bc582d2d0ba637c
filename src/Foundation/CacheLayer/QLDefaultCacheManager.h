#pragma once

#include "Foundation/Account/User.h"
#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/Fonts/QLFont.h"

/// What outlives a user, in the shared table.
namespace ql::QLDefaultCacheManager {

/// Puts the record in the table and its password and tokens in the keychain. Null does nothing.
void cacheUserInfo(const UserPtr &user);
UserPtr cachedUser();

/// The keys of earlier accounts, the most recent last.
void cacheAccountList(const QStringList &accounts);
QStringList cachedAccountList();

inline constexpr QLatin1String kLogKeyForDefaultCache("kLogKeyForDefaultCache");

template<typename Logs>
void cacheLogsActivity(const Logs &logs)
{
    CacheManager::cacheObjectIntoDefaultTableForKey(logs, kLogKeyForDefaultCache);
}

template<typename Logs>
Logs cachedLogsActivity()
{
    return CacheManager::defaultValue<Logs>(kLogKeyForDefaultCache);
}

void cacheFonts(const QList<QLFontPtr> &fonts);
QList<QLFontPtr> cachedFonts();

/// Takes the place of an equal font, else goes last.
void cacheFont(const QLFontPtr &font);

} // namespace ql::QLDefaultCacheManager
