/*
 * Reads and writes the small per-user values, each under a key of its own in the signed-in user's
 * table; the launch image alone goes to the default table. Most functions pass straight through to
 * CacheManager and keep nothing here. The shelf's group names are the exception: they are held in
 * memory behind a mutex and loaded again when the user's table changes. Many getters and setters
 * are overloads of one name, where the call without an argument reads and the one with an argument
 * writes.
 */
#include "Foundation/CacheLayer/QLUserCacheManager.h"

#include "Platform/Core/Clock.h"

#include <mutex>
#include <optional>

namespace ql::QLUserCacheManager {

using CacheManager::cacheObjectIntoUserTableForKey;
using CacheManager::userValue;

namespace {

// The texts are the keys of stored rows: after a change to one, the value saved under the old text
// is no longer found.
constexpr QLatin1String kbookShelfGroupActivity("kbookShelfGroupActivity");
constexpr QLatin1String kbookShelfGroupTitleActivity("kbookShelfGroupTitleActivity");
constexpr QLatin1String kRecommendBookPageIndex("kRecommendBookPageIndex");
constexpr QLatin1String kIsNewUserActivity("kIsNewUserActivity");
constexpr QLatin1String kIsNewUserAtSignIn("kIsNewUserAtSignIn");
constexpr QLatin1String khotbooksActivity("khotbooksActivity");
constexpr QLatin1String ksearchListActivity("ksearchListActivity");
constexpr QLatin1String kCustomContentCacheKey("kCustomContentCacheKey");
constexpr QLatin1String kHomeTipsCacheKey("kHomeTipsCacheKey");
constexpr QLatin1String kUserFixBugForInAppPurchase("kUserFixBugForInAppPurchase");
constexpr QLatin1String kRecommendBooksTappedKey("kRecommendBooksTappedKey");
constexpr QLatin1String kRecommendBooksLastUpdateKey("kRecommendBooksLastUpdateKey");
constexpr QLatin1String kLaunchImageActivity("kLaunchImageActivity");

constexpr qint64 recommendationLifetimeSeconds = 86400;

QString advsKey(AdvType type)
{
    // The enum's number becomes part of the stored key, so a type of value 2 uses
    // "kAdvsCacheKey_2". Renumbering AdvType would make stored ads turn up under another type.
    return "kAdvsCacheKey_" + QString::number(static_cast<int>(type));
}

/// The groups, as the shelf reads them at every reload: from memory, so that the window never waits
/// behind a long write of books for them. Kept for one user's table.
class GroupNames
{
public:
    QStringList get()
    {
        const QString table = CacheManager::userTableName();
        const std::scoped_lock lock(m_mutex);
        // Another table name means another user, whose names must replace those in memory. The
        // optional tells "not loaded yet" from a loaded empty list, so a user without groups does
        // not cost a table read each time.
        if (m_table != table || !m_names) {
            m_table = table;
            m_names = userValue<QStringList>(kbookShelfGroupActivity);
        }
        return *m_names;
    }

    void set(const QStringList &names)
    {
        // Held over both the table write and the update of the memory, so that two concurrent
        // calls leave the same list in both.
        const std::scoped_lock lock(m_mutex);
        cacheObjectIntoUserTableForKey(names, kbookShelfGroupActivity);
        m_table = CacheManager::userTableName();
        m_names = names;
    }

private:
    std::mutex m_mutex;
    QString m_table;
    std::optional<QStringList> m_names;
};

GroupNames &groupNames()
{
    // Built at the first call, which C++ makes safe when several threads arrive at once.
    static GroupNames shared;
    return shared;
}

} // namespace

QStringList cachedBookShelfGroupActivity()
{
    return groupNames().get();
}

void cachedBookShelfGroupActivity(const QStringList &names)
{
    groupNames().set(names);
}

void addNewGroup(const QString &name)
{
    // Puts the name in front: adding C to A, B stores C, A, B. A name already in the list is not
    // looked for, so it would then stand there twice.
    cachedBookShelfGroupActivity(QStringList{name} + cachedBookShelfGroupActivity());
}

void removeGroup(const QString &name)
{
    QStringList names = cachedBookShelfGroupActivity();
    // Takes out every copy of the name; an unknown name leaves the list as it was, though it is
    // still written.
    names.removeAll(name);
    cachedBookShelfGroupActivity(names);
}

QString cachedBookShelfGroupTitleActivity()
{
    return userValue<QString>(kbookShelfGroupTitleActivity);
}

void cachedBookShelfGroupTitleActivity(const QString &title)
{
    cacheObjectIntoUserTableForKey(title, kbookShelfGroupTitleActivity);
}

bool isRecommendBooksTapped()
{
    return userValue<bool>(kRecommendBooksTappedKey);
}

void setRecommendBooksTapped()
{
    cacheObjectIntoUserTableForKey(true, kRecommendBooksTappedKey);
}

void setRecommendBooksLastUpdateDate(const QDateTime &date)
{
    cacheObjectIntoUserTableForKey(date, kRecommendBooksLastUpdateKey);
}

bool isNeedExchangeRecommendBooks()
{
    const auto last = userValue<QDateTime>(kRecommendBooksLastUpdateKey);
    // The validity test comes first because `secsTo` gives 0 for an invalid date, which would read
    // as a fresh exchange. A date 86399 seconds old still holds, one of 86400 does not; a date in
    // the future gives a negative number and holds too.
    return !last.isValid() || last.secsTo(Clock::now()) >= recommendationLifetimeSeconds;
}

int recommendBookPageIndex()
{
    return userValue<int>(kRecommendBookPageIndex);
}

void setRecommendBookPageIndex(int page)
{
    cacheObjectIntoUserTableForKey(page, kRecommendBookPageIndex);
}

QString cachedIsNewUserActivity()
{
    return userValue<QString>(kIsNewUserActivity);
}

void cachedIsNewUserActivity(const QString &mark)
{
    cacheObjectIntoUserTableForKey(mark, kIsNewUserActivity);
}

std::optional<bool> cachedIsNewUserAtSignIn()
{
    // Read as an optional, since `userValue` would turn a missing answer into false.
    return CacheManager::cachedObjectFromUserTableForKey<bool>(kIsNewUserAtSignIn);
}

void cacheIsNewUserAtSignIn(bool isNew)
{
    cacheObjectIntoUserTableForKey(isNew, kIsNewUserAtSignIn);
}

QList<AdvPtr> cachedAdvsForAdvType(AdvType type)
{
    return userValue<QList<AdvPtr>>(advsKey(type));
}

void cacheAdvsForAdvType(const QList<AdvPtr> &advs, AdvType type)
{
    // Readers see an empty list either way, as a missing key reads as one.
    if (advs.isEmpty())
        CacheManager::deleteObjectFromUserTableForKey(advsKey(type));
    else
        cacheObjectIntoUserTableForKey(advs, advsKey(type));
}

std::optional<LaunchImage> cachedLaunchImageActivity()
{
    return CacheManager::cachedObjectFromDefaultTableForKey<LaunchImage>(kLaunchImageActivity);
}

void cachedLaunchImageActivity(const LaunchImage &launchImage)
{
    CacheManager::cacheObjectIntoDefaultTableForKey(launchImage, kLaunchImageActivity);
}

void removeLaunchImageActivity()
{
    CacheManager::deleteObjectFromDefaultTableForKey(kLaunchImageActivity);
}

QList<HotbookPtr> cachedHotbooksActivity()
{
    return userValue<QList<HotbookPtr>>(khotbooksActivity);
}

void cachedHotbooksActivity(const QList<HotbookPtr> &hotbooks)
{
    cacheObjectIntoUserTableForKey(hotbooks, khotbooksActivity);
}

QStringList cachedSearchListActivity()
{
    return userValue<QStringList>(ksearchListActivity);
}

// Replaces the whole list as given; order, duplicates and length are left to the caller.
void cachedSearchListActivity(const QStringList &words)
{
    cacheObjectIntoUserTableForKey(words, ksearchListActivity);
}

QVariant cachedCustomContent()
{
    return userValue<QVariant>(kCustomContentCacheKey);
}

// The variant's type is not checked on the way in or out, so reader and writer must agree on it.
void cacheCustomContent(const QVariant &content)
{
    cacheObjectIntoUserTableForKey(content, kCustomContentCacheKey);
}

QVariant cachedTips()
{
    return userValue<QVariant>(kHomeTipsCacheKey);
}

void cacheTips(const QVariant &tips)
{
    cacheObjectIntoUserTableForKey(tips, kHomeTipsCacheKey);
}

// Reads the mark in spite of its verb; the overload below, which takes a mark, is the one that
// stores it.
QString cacheUserFixBugForInAppPurchase()
{
    return userValue<QString>(kUserFixBugForInAppPurchase);
}

void cacheUserFixBugForInAppPurchase(const QString &mark)
{
    cacheObjectIntoUserTableForKey(mark, kUserFixBugForInAppPurchase);
}

} // namespace ql::QLUserCacheManager
