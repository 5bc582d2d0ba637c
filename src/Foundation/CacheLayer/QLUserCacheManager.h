#pragma once

#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/Online/Hotbook.h"

#include <QSet>

#include <functional>

class QObject;

namespace ql {
class BookReaderSetting;
} // namespace ql

/// What belongs to the signed-in user. Other layers add keys of their own to this namespace.
/// A value that is not stored reads as an empty list, a null pointer or text, or zero.
namespace ql::QLUserCacheManager {

// Books. There is one object for each id. A save takes a snapshot and returns; saves and removals
// are written in batches on the save queue, so a loop over a whole shelf is cheap.

/// A null book is removed, and a temporary one ignored.
void cacheBookWithBookIdBook(const QString &bookId, const BookPtr &book);
BookPtr cachedBookWithBookId(const QString &bookId);
void removeBookWithBookId(const QString &bookId);
/// Removes them all in one change, which one transaction writes.
void removeBooksWithBookIds(const QStringList &bookIds);

/// Reads the books that are not in memory yet, which a worker may do ahead of time.
QList<BookPtr> allCachedBooks();
/// Reads every book of the shelf into memory on a worker, then calls `done` on the main thread
/// unless `receiver` is gone. A launch waits for it, so that the shelf's first reload finds each
/// record decoded and the main thread decodes none.
void readAllBooksAhead(const QObject *receiver, std::function<void()> done);
/// How often a long chapter list that waited in its book's row has been read back in this process:
/// what a launch costs beyond the books' records.
qsizetype storedChapterListReads();

/// The most recently read or added first.
QList<BookPtr> allSortedCachedBooks();
QList<BookPtr> booksWithTitle(const QString &groupName);

bool isBookExistWithBookId(const QString &bookId);
QStringList allBookIds();
void addBookId(const QString &bookId);
void removeBookId(const QString &bookId);

/// Forgets the books in memory, so that the next read makes new objects.
void removeMemoryCacheBooks();

/// Blocks until every change to the books is in the database.
void waitForBookSaves();

/// Whether the book's row and its place on the shelf have reached the database, after the saves
/// queued so far. A full or read-only disk leaves a saved book in memory alone.
bool isBookStoredWithBookId(const QString &bookId);
/// The same for many books at once, reading the shelf's list once: those of them that are stored.
QSet<QString> storedBookIdsAmong(const QStringList &bookIds);

// Books whose removal the online shelf has yet to be told of.

QStringList cachedBookIdsToDelete();
void cacheBookIdToDelete(const QString &bookId);
void removeBookIdToDelete(const QString &bookId);
bool isExistsBookIdToDelete(const QString &bookId);

// Shelf groups, newest first.

QStringList cachedBookShelfGroupActivity();
void cachedBookShelfGroupActivity(const QStringList &names);
void addNewGroup(const QString &name);
void removeGroup(const QString &name);
QString cachedBookShelfGroupTitleActivity();
void cachedBookShelfGroupTitleActivity(const QString &title);

// Recommendations.

bool isRecommendBooksTapped();
void setRecommendBooksTapped();
void setRecommendBooksLastUpdateDate(const QDateTime &date);

/// Whether the last exchange was a day ago or more.
bool isNeedExchangeRecommendBooks();
int recommendBookPageIndex();
void setRecommendBookPageIndex(int page);
QString cachedIsNewUserActivity();
void cachedIsNewUserActivity(const QString &mark);
/// Whether the user counted as new when they signed in on this device; none when they signed in
/// before that was kept.
std::optional<bool> cachedIsNewUserAtSignIn();
void cacheIsNewUserAtSignIn(bool isNew);

// Ads. An empty list deletes the type's key. The launch ad is shared by all users.

QList<AdvPtr> cachedAdvsForAdvType(AdvType type);
void cacheAdvsForAdvType(const QList<AdvPtr> &advs, AdvType type);
std::optional<LaunchImage> cachedLaunchImageActivity();
void cachedLaunchImageActivity(const LaunchImage &launchImage);
void removeLaunchImageActivity();

// The store search.

QList<HotbookPtr> cachedHotbooksActivity();
void cachedHotbooksActivity(const QList<HotbookPtr> &hotbooks);
QStringList cachedSearchListActivity();
void cachedSearchListActivity(const QStringList &words);

// Free-form values.

QVariant cachedCustomContent();
void cacheCustomContent(const QVariant &content);
QVariant cachedTips();
void cacheTips(const QVariant &tips);

/// The mark that the stored receipts have been converted.
QString cacheUserFixBugForInAppPurchase();
void cacheUserFixBugForInAppPurchase(const QString &mark);

// The reader settings are a record of this layer that the reader settles; the template spares
// this header its include. The receipt lists and the audiobook history are kept by the layers
// that define their records (Payment/Store/ReceiptLists.h, Audio/State/AudioHistoryCache.h).

inline constexpr QLatin1String kBookReaderSettingCacheKey("kBookReaderSettingCacheKey");

template<typename Setting = BookReaderSetting>
std::shared_ptr<Setting> cachedBookReaderSetting()
{
    return CacheManager::userValue<std::shared_ptr<Setting>>(kBookReaderSettingCacheKey);
}

template<typename Setting>
void cacheBookReaderSetting(const Setting &setting)
{
    CacheManager::cacheObjectIntoUserTableForKey(setting, kBookReaderSettingCacheKey);
}

} // namespace ql::QLUserCacheManager
