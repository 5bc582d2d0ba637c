/*
 * Keeps the user record, the account list and the fonts in the default table, one key for each.
 * Reads of the user and of the accounts fall back to a file in Documents when the table has no
 * value, and pass that file's content through the same store function that a normal save uses. The
 * user's secrets travel apart from the record: they are put away before the row is written and
 * restored after it is read.
 */
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"

#include "Foundation/Account/UserSecrets.h"
#include "Platform/Core/Home.h"

#include <QFile>

#include <algorithm>

namespace ql::QLDefaultCacheManager {

namespace {

constexpr QLatin1String kUserKeyForDefaultCache("kUserKeyForDefaultCache");
constexpr QLatin1String kAccountListKeyForDefaultCache("kAccountListKeyForDefaultCache");
constexpr QLatin1String kFontKeyForDefaultCache("kFontKeyForDefaultCache");

/// Moves the value that earlier versions kept in a file of Documents into the table. The file
/// goes only when `store` has succeeded, or when it holds nothing that can be read.
template<typename T, typename Store>
T moveInLegacyFile(const char *fileName, Store store)
{
    // `remove` closes an open file before deleting it, so no separate close is needed.
    QFile file(Home::path() + "/Documents/" + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return T();

    const std::optional<T> value = unarchive<T>(file.readAll());
    if (!value || store(*value))
        file.remove();
    // Returned even when `store` failed; the file is then still there, and the next read with no
    // row in the table tries it again.
    return value.value_or(T());
}

UserPtr storedUser()
{
    return CacheManager::defaultValue<UserPtr>(kUserKeyForDefaultCache);
}

bool storeUser(const UserPtr &user)
{
    // Read before the write, which replaces the row under the same key.
    const UserPtr previous = storedUser();
    const User withoutSecrets = UserSecrets::putAway(*user);
    if (!CacheManager::cacheObjectIntoDefaultTableForKey(withoutSecrets, kUserKeyForDefaultCache))
        return false;

    // Reached only once the new row is stored, so a failed write leaves the earlier user's secrets
    // in place. Saving the same `unId` again must not forget what was just put away.
    if (previous && previous->unId != user->unId)
        UserSecrets::forget(*previous);
    return true;
}

bool storeAccountList(const QStringList &accounts)
{
    return CacheManager::cacheObjectIntoDefaultTableForKey(accounts,
                                                           kAccountListKeyForDefaultCache);
}

} // namespace

void cacheUserInfo(const UserPtr &user)
{
    if (user)
        storeUser(user);
}

UserPtr cachedUser()
{
    const UserPtr user = storedUser();
    if (!user)
        return moveInLegacyFile<UserPtr>("account.data", storeUser);
    UserSecrets::restore(*user);
    return user;
}

void cacheAccountList(const QStringList &accounts)
{
    storeAccountList(accounts);
}

QStringList cachedAccountList()
{
    const std::optional<QStringList> accounts =
        CacheManager::cachedObjectFromDefaultTableForKey<QStringList>(
            kAccountListKeyForDefaultCache);
    // A stored empty list counts as an answer and is returned; only a missing value leads to the
    // file.
    return accounts ? *accounts
                    : moveInLegacyFile<QStringList>("accountList.data", storeAccountList);
}

void cacheFonts(const QList<QLFontPtr> &fonts)
{
    CacheManager::cacheObjectIntoDefaultTableForKey(fonts, kFontKeyForDefaultCache);
}

QList<QLFontPtr> cachedFonts()
{
    return CacheManager::defaultValue<QList<QLFontPtr>>(kFontKeyForDefaultCache);
}

void cacheFont(const QLFontPtr &font)
{
    if (!font)
        return;

    QList<QLFontPtr> fonts = cachedFonts();
    // The whole list is read, changed and written back. With A, B, C stored, a font equal to B
    // takes B's place in the middle, while an unknown D gives A, B, C, D. Stored entries are
    // dereferenced, so lists given to `cacheFonts` must hold no null pointers.
    const auto equal = std::find_if(fonts.begin(), fonts.end(),
                                    [&](const QLFontPtr &old) { return font->isEqual(*old); });
    if (equal != fonts.end())
        *equal = font;
    else
        fonts.append(font);
    cacheFonts(fonts);
}

} // namespace ql::QLDefaultCacheManager
