/*
 * Chooses the table that belongs to the current user and opens the one store behind all tables.
 * The user is looked up on each call, so a change of account takes effect with the next read or
 * write.
 */
#include "Foundation/CacheLayer/CacheManager.h"

#include "Foundation/Account/UserManager2.h"

#include <mutex>

namespace ql::CacheManager {

namespace {

constexpr qsizetype shortestAccountKey = 3;

// Guards readyTable, the last table created, which spares a CREATE statement on every access.
std::mutex readyTableMutex;
QString readyTable;

} // namespace

QString tableNameForAccountKey(const QString &accountKey)
{
    // Hyphens go before the length is checked: a stripped "ab-c" gives "table_abc", while "a-b" is
    // too short.
    const QString key = strippedAccountKey(accountKey).remove('-');
    if (key.size() < shortestAccountKey)
        return {};

    // SQLite ignores case in table names. No stripped key has a hyphen, so this name is free.
    const QString table = "table_" + key;
    const bool isSharedTable = table.compare(defaultTableName, Qt::CaseInsensitive) == 0;
    // A key of "qldefault" would otherwise land in the table that all users share.
    return isSharedTable ? defaultTableName + "-user" : table;
}

QString userTableName()
{
    const UserPtr user = UserManager2::cachedUser();
    const QString table = user ? tableNameForAccountKey(user->unId) : QString();

    const std::scoped_lock lock(readyTableMutex);
    // If creation fails, readyTable stays as it was and the next call tries again; the name is
    // returned regardless.
    if (table != readyTable && sharedDefaultStore().createTableWithName(table))
        readyTable = table;
    return table;
}

KeyValueStore *sharedUserStore()
{
    return userTableName().isEmpty() ? nullptr : &sharedDefaultStore();
}

KeyValueStore &sharedDefaultStore()
{
    // Never closed: queues that end after this file's statics still write to it.
    static KeyValueStore *const store = [] {
        std::unique_ptr<KeyValueStore> opened = KeyValueStore::initDBWithName("cache.db");
        // Done inside the static's initializer, so no caller gets the store before this has been
        // tried.
        opened->createTableWithName(defaultTableName);
        return opened.release();
    }();
    return *store;
}

void deleteObjectForKeyFromTableValueStore(const QString &key, const QString &table,
                                           KeyValueStore &store)
{
    store.deleteObjectByIdFromTable(key, table);
}

void deleteObjectFromUserTableForKey(const QString &key)
{
    deleteObjectForKeyFromTableValueStore(key, userTableName(), sharedDefaultStore());
}

void deleteObjectFromDefaultTableForKey(const QString &key)
{
    deleteObjectForKeyFromTableValueStore(key, defaultTableName, sharedDefaultStore());
}

} // namespace ql::CacheManager
