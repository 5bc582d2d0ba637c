#pragma once

#include "Foundation/CacheLayer/KeyValueStore.h"
#include "Foundation/Record/Codec.h"

/// Archives any value that has a Codec into the current user's table of cache.db, or into the
/// table that all users share. Storing a missing value (a null pointer or text, an empty optional)
/// deletes the key. Without a usable user, writes to the user's table are dropped and reads give
/// nothing. Safe on any thread.
namespace ql::CacheManager {

inline const QString defaultTableName = QStringLiteral("table_QLDefault");

/// The table of an account key; empty for a key too short to have one.
QString tableNameForAccountKey(const QString &accountKey);

/// The current user's table, created when it is missing. Empty without a usable user.
QString userTableName();

/// Null without a usable user.
KeyValueStore *sharedUserStore();
KeyValueStore &sharedDefaultStore();

template<typename T>
bool cacheObjectForKeyIntoTableValueStore(const T &object, const QString &key, const QString &table,
                                          KeyValueStore &store)
{
    const QByteArray data = archive(object);
    return data.isEmpty() ? store.deleteObjectByIdFromTable(key, table)
                          : store.putDataObjectWithIdIntoTable(data, key, table);
}

template<typename T>
std::optional<T> cachedObjectForKeyFromTableValueStore(const QString &key, const QString &table,
                                                       KeyValueStore &store)
{
    return unarchive<T>(store.getDataObjectByIdFromTable(key, table));
}

void deleteObjectForKeyFromTableValueStore(const QString &key, const QString &table,
                                           KeyValueStore &store);

template<typename T>
bool cacheObjectIntoUserTableForKey(const T &object, const QString &key)
{
    return cacheObjectForKeyIntoTableValueStore(object, key, userTableName(), sharedDefaultStore());
}

template<typename T>
std::optional<T> cachedObjectFromUserTableForKey(const QString &key)
{
    return cachedObjectForKeyFromTableValueStore<T>(key, userTableName(), sharedDefaultStore());
}

void deleteObjectFromUserTableForKey(const QString &key);

template<typename T>
bool cacheObjectIntoDefaultTableForKey(const T &object, const QString &key)
{
    return cacheObjectForKeyIntoTableValueStore(object, key, defaultTableName,
                                                sharedDefaultStore());
}

template<typename T>
std::optional<T> cachedObjectFromDefaultTableForKey(const QString &key)
{
    return cachedObjectForKeyFromTableValueStore<T>(key, defaultTableName, sharedDefaultStore());
}

void deleteObjectFromDefaultTableForKey(const QString &key);

/// The stored value, else an empty list, a null pointer or a zero.
template<typename T>
T userValue(const QString &key)
{
    return cachedObjectFromUserTableForKey<T>(key).value_or(T());
}

template<typename T>
T defaultValue(const QString &key)
{
    return cachedObjectFromDefaultTableForKey<T>(key).value_or(T());
}

} // namespace ql::CacheManager
