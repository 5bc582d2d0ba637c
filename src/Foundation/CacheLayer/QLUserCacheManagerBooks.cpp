// The books of the user cache: the memory in front of the user's table, and the save queue.

#include "Foundation/Books/ComicBook.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/Dates.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <set>

namespace ql::QLUserCacheManager {

namespace {

/// Other threads wait for the database while a transaction runs, so each is kept short.
constexpr qsizetype booksPerTransaction = 16;

/// A write that failed, on a full or read-only disk, is tried again after a pause that grows up
/// to the longest, and at once with the next change.
constexpr std::chrono::milliseconds firstRetryDelay(500);
constexpr std::chrono::milliseconds longestRetryDelay(60'000);

QString bookKey(const QString &bookId)
{
    return "book_" + bookId;
}

/// A chapter list of this many archived bytes or more, some hundreds of chapters, stays in the
/// table until its book opens: a shelf of long books would otherwise hold hundreds of megabytes of
/// lists that it never shows.
constexpr qsizetype chapterBytesKeptInStore = 32 * 1024;

/// The archived elements of the stored record's chapter list; empty when the row is gone.
QByteArray storedChapters(const QString &key, const QString &table)
{
    static const QString chaptersKey = [] {
        const std::vector<Field> &fields = Book::staticRecordType().fields;
        const auto chapters = std::ranges::find(fields, QStringLiteral("chapters"), &Field::name);
        return chapters->archiveKey;
    }();
    const QByteArray row =
        CacheManager::sharedDefaultStore().getDataObjectByIdFromTable(key, table);
    return QCborValue::fromCbor(row).toMap().value(chaptersKey).toArray().at(1).toByteArray();
}

std::atomic<qsizetype> chapterListsReadBack = 0;

/// Where a book's chapter list waits while it is not needed: its book's row, until that row is
/// removed. The removal keeps the list here first, for a record still held in memory may be saved
/// again, and would otherwise be stored without its chapters.
class StoredChapterList
{
public:
    StoredChapterList(QString key, QString table)
        : m_key(std::move(key))
        , m_table(std::move(table))
    {}

    QByteArray read() const
    {
        ++chapterListsReadBack;
        const std::scoped_lock lock(m_mutex);
        return m_kept ? *m_kept : storedChapters(m_key, m_table);
    }

    void keepBeforeTheRowGoes()
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_kept)
            m_kept = storedChapters(m_key, m_table);
    }

private:
    const QString m_key;
    const QString m_table;
    mutable std::mutex m_mutex;
    std::optional<QByteArray> m_kept;
};

/// A stored list of ids, held in memory so that a change does not cost the whole list.
class IdList
{
public:
    IdList(const QString &key, const QString &table)
        : m_key(key)
    {
        const QStringList stored = CacheManager::cachedObjectForKeyFromTableValueStore<QStringList>(
                                       key, table, CacheManager::sharedDefaultStore())
                                       .value_or(QStringList());
        m_ids.insert(stored.begin(), stored.end());
    }

    const QString &key() const { return m_key; }
    bool contains(const QString &id) const { return m_ids.contains(id); }
    QStringList ids() const { return {m_ids.begin(), m_ids.end()}; }
    void add(const QString &id) { m_isChanged |= !id.isEmpty() && m_ids.insert(id).second; }
    void remove(const QString &id) { m_isChanged |= m_ids.erase(id) > 0; }
    void markChanged() { m_isChanged = true; }
    bool isChanged() const { return m_isChanged; }

    void takeChange(QHash<QString, QStringList> &changedLists)
    {
        if (std::exchange(m_isChanged, false))
            changedLists.insert(m_key, ids());
    }

private:
    QString m_key;
    std::set<QString> m_ids;
    bool m_isChanged = false;
};

/// One user's books. It is tied to its table for life, so a queued save cannot reach another's.
class Shelf : public std::enable_shared_from_this<Shelf>
{
public:
    enum List { OnShelf, ToDelete };

    Shelf(const QString &table, WorkQueue &saveQueue)
        : m_table(table)
        , m_saveQueue(saveQueue)
        , m_lists{{"kBookIdsCacheKey", table}, {"kBookIdsToDeleteCacheKey", table}}
    {}

    const QString &table() const { return m_table; }

    /// Reads the table, not the memory.
    QSet<QString> storedAmong(const QStringList &ids) const
    {
        KeyValueStore &store = CacheManager::sharedDefaultStore();
        const QStringList listed = CacheManager::cachedObjectForKeyFromTableValueStore<QStringList>(
                                       m_lists[OnShelf].key(), m_table, store)
                                       .value_or(QStringList());
        const QSet<QString> listedIds(listed.cbegin(), listed.cend());
        QSet<QString> stored;
        for (const QString &id : ids) {
            if (listedIds.contains(id) && store.getDataItemByIdFromTable(bookKey(id), m_table))
                stored.insert(id);
        }
        return stored;
    }

    BookPtr book(const QString &id)
    {
        std::unique_lock lock(m_mutex);
        if (const auto known = m_books.constFind(id); known != m_books.cend())
            return *known;

        lock.unlock();
        const std::optional<BookPtr> stored =
            CacheManager::cachedObjectForKeyFromTableValueStore<BookPtr>(
                bookKey(id), m_table, CacheManager::sharedDefaultStore());

        std::shared_ptr<StoredChapterList> chapterRow;
        if (stored && *stored && (*stored)->chapters.archivedBytes() >= chapterBytesKeptInStore) {
            chapterRow = std::make_shared<StoredChapterList>(bookKey(id), m_table);
            (*stored)->chapters.keepInStore([chapterRow] { return chapterRow->read(); });
        }

        // What another thread has saved, removed or read meanwhile holds.
        lock.lock();
        if (chapterRow)
            m_chapterRows.insert(id, chapterRow);
        if (stored && !m_books.contains(id))
            m_books.insert(id, *stored);
        return m_books.value(id);
    }

    void save(const QString &id, const BookPtr &book)
    {
        BookPtr snapshot = book->snapshot();
        const std::scoped_lock lock(m_mutex);
        m_books.insert(id, book);
        change([&] {
            m_lists[ToDelete].remove(id);
            m_lists[OnShelf].add(id);
            m_unwritten.insert(id, std::move(snapshot));
        });
    }

    void remove(const QStringList &ids)
    {
        const std::scoped_lock lock(m_mutex);
        for (const QString &id : ids)
            m_books.insert(id, nullptr);
        change([&] {
            for (const QString &id : ids) {
                m_lists[OnShelf].remove(id);
                m_unwritten.insert(id, nullptr);
            }
        });
    }

    QStringList ids(List list) const
    {
        const std::scoped_lock lock(m_mutex);
        return m_lists[list].ids();
    }

    bool hasId(List list, const QString &id) const
    {
        const std::scoped_lock lock(m_mutex);
        return m_lists[list].contains(id);
    }

    void addId(List list, const QString &id)
    {
        const std::scoped_lock lock(m_mutex);
        change([&] { m_lists[list].add(id); });
    }

    void removeId(List list, const QString &id)
    {
        const std::scoped_lock lock(m_mutex);
        change([&] { m_lists[list].remove(id); });
    }

private:
    /// Makes a change that must reach the table. One write takes all that have gathered by then.
    template<typename Change>
    void change(Change apply)
    {
        if (m_table.isEmpty())
            return;
        apply();
        if (!std::exchange(m_isWriteQueued, true))
            m_saveQueue.run([self = shared_from_this()] { self->write(); });
    }

    /// The lists and the removals go last and together, and only once every row before them is
    /// written, so that wherever the process dies every listed book has its row.
    void write()
    {
        QHash<QString, BookPtr> books;
        QHash<QString, QStringList> lists;
        {
            const std::scoped_lock lock(m_mutex);
            m_isWriteQueued = false;
            books.swap(m_unwritten);
            for (IdList &list : m_lists)
                list.takeChange(lists);
        }

        KeyValueStore &store = CacheManager::sharedDefaultStore();
        QHash<QString, BookPtr> unwritten;
        QList<KeyValueStore::Change> rows;
        QStringList rowIds;
        bool isRowLost = false;
        const auto writeRows = [&] {
            if (!store.applyChanges(rows, m_table)) {
                isRowLost = true;
                for (const QString &id : std::as_const(rowIds))
                    unwritten.insert(id, books.value(id));
            }
            rows.clear();
            rowIds.clear();
        };

        QList<KeyValueStore::Change> last;
        for (const auto &[id, book] : std::as_const(books).asKeyValueRange()) {
            if (!book) {
                keepChapterListOfRemovedRow(id);
                last.append({bookKey(id), archive(book)});
                continue;
            }
            // Here, off the main thread: the snapshot's list may be long.
            book->noteChaptersMarkedForDownload();
            rows.append({bookKey(id), archive(book)});
            rowIds.append(id);
            if (rows.size() == booksPerTransaction)
                writeRows();
        }
        for (const auto &[key, ids] : std::as_const(lists).asKeyValueRange())
            last.append({key, archive(ids)});
        if (!isRowLost && store.applyChanges(rows + last, m_table)) {
            m_retryDelay = firstRetryDelay;
            return;
        }

        // Nothing of the last transaction was written.
        for (const auto &[id, book] : std::as_const(books).asKeyValueRange())
            if (!book || rowIds.contains(id))
                unwritten.insert(id, book);
        keepForRetry(unwritten, lists);
    }

    /// On the save queue, before the row goes: only what a record in memory still needs is read.
    void keepChapterListOfRemovedRow(const QString &id)
    {
        std::shared_ptr<StoredChapterList> chapterRow;
        {
            const std::scoped_lock lock(m_mutex);
            chapterRow = m_chapterRows.take(id).lock();
        }
        if (chapterRow)
            chapterRow->keepBeforeTheRowGoes();
    }

    /// Takes back what a failed write held, where no newer change has taken its place.
    void keepForRetry(const QHash<QString, BookPtr> &unwritten,
                      const QHash<QString, QStringList> &lists)
    {
        {
            const std::scoped_lock lock(m_mutex);
            for (const auto &[id, book] : unwritten.asKeyValueRange())
                if (!m_unwritten.contains(id))
                    m_unwritten.insert(id, book);
            for (IdList &list : m_lists)
                if (lists.contains(list.key()))
                    list.markChanged();
        }
        const std::chrono::milliseconds delay =
            std::exchange(m_retryDelay, std::min(m_retryDelay * 2, longestRetryDelay));
        postToMainThread([weak = weak_from_this(), delay] {
            QTimer::singleShot(delay, QCoreApplication::instance(), [weak] {
                if (const std::shared_ptr<Shelf> self = weak.lock())
                    self->retry();
            });
        });
    }

    void retry()
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_unwritten.isEmpty() || std::ranges::any_of(m_lists, &IdList::isChanged))
            change([] {});
    }

    const QString m_table;
    WorkQueue &m_saveQueue;

    mutable std::mutex m_mutex;
    /// Null for a removed book, whose row may still be there.
    QHash<QString, BookPtr> m_books;
    IdList m_lists[2];
    /// The chapter lists that wait in their books' rows, while a record holds them.
    QHash<QString, std::weak_ptr<StoredChapterList>> m_chapterRows;
    /// The newest snapshot of each changed book; null for a removal.
    QHash<QString, BookPtr> m_unwritten;
    bool m_isWriteQueued = false;
    /// Touched by the save queue alone.
    std::chrono::milliseconds m_retryDelay = firstRetryDelay;
};

/// Holds the shelf of whoever is signed in.
class Shelves
{
public:
    Shelves() { RecordRegistry::add<Book, ComicBook>(); }

    std::shared_ptr<Shelf> current()
    {
        const QString table = CacheManager::userTableName();
        const std::scoped_lock lock(m_mutex);
        if (!m_current || m_current->table() != table) {
            // The table must be up to date before it is read afresh.
            m_saveQueue.drain();
            m_current = std::make_shared<Shelf>(table, m_saveQueue);
        }
        return m_current;
    }

    void forget()
    {
        const std::scoped_lock lock(m_mutex);
        m_current.reset();
    }

    void drain() { m_saveQueue.drain(); }

    /// Waits for the saves queued so far, and no others. Unlike a drain, it lets the queue's
    /// thread live on.
    void waitForQueuedSaves()
    {
        std::promise<void> reached;
        m_saveQueue.run([&reached] { reached.set_value(); });
        reached.get_future().wait();
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<Shelf> m_current;
    WorkQueue m_saveQueue{"serialBookSaveQueue"};
};

Shelves &shelves()
{
    static Shelves shared;
    return shared;
}

std::shared_ptr<Shelf> shelf()
{
    return shelves().current();
}

} // namespace

void cacheBookWithBookIdBook(const QString &bookId, const BookPtr &book)
{
    if (!book)
        removeBookWithBookId(bookId);
    else if (!bookId.isEmpty() && !book->isTempBook)
        shelf()->save(bookId, book);
}

BookPtr cachedBookWithBookId(const QString &bookId)
{
    return bookId.isEmpty() ? nullptr : shelf()->book(bookId);
}

void removeBookWithBookId(const QString &bookId)
{
    if (!bookId.isEmpty())
        shelf()->remove({bookId});
}

void removeBooksWithBookIds(const QStringList &bookIds)
{
    QStringList ids = bookIds;
    ids.removeAll(QString());
    if (!ids.isEmpty())
        shelf()->remove(ids);
}

QList<BookPtr> allCachedBooks()
{
    const std::shared_ptr<Shelf> current = shelf();
    QList<BookPtr> books;
    for (const QString &id : current->ids(Shelf::OnShelf)) {
        if (BookPtr book = current->book(id))
            books.append(std::move(book));
    }
    return books;
}

qsizetype storedChapterListReads()
{
    return chapterListsReadBack;
}

void readAllBooksAhead(const QObject *receiver, std::function<void()> done)
{
    // The books go back to the main thread with the answer, so that the last reference to a
    // record that is removed meanwhile is dropped there, as the shelf's are.
    WorkQueue::background().run(
        receiver, [] { return allCachedBooks(); },
        [done = std::move(done)](const QList<BookPtr> &) { done(); });
}

QList<BookPtr> allSortedCachedBooks()
{
    // Sorted by numbers: comparing two local times asks the time zone each time. The books of an
    // archive come many to a millisecond; of those, the one added later has the later id.
    struct Dated
    {
        qint64 date;
        qint64 id;
        BookPtr book;
    };
    std::vector<Dated> dated;
    const QDateTime now = Clock::now();
    for (const BookPtr &book : allCachedBooks()) {
        const bool wasRead = book->lastReadDate.isValid();
        if (!wasRead && !book->addToShelfDate.isValid())
            book->addToShelfDate = now;
        const QDateTime &date = wasRead ? book->lastReadDate : book->addToShelfDate;
        dated.push_back({epochMSecsOfDate(date), book->bid.value_or(0), book});
    }
    std::ranges::stable_sort(dated, std::greater(),
                             [](const Dated &entry) { return std::pair(entry.date, entry.id); });

    QList<BookPtr> books;
    books.reserve(qsizetype(dated.size()));
    for (Dated &entry : dated)
        books.append(std::move(entry.book));
    return books;
}

QList<BookPtr> booksWithTitle(const QString &groupName)
{
    QList<BookPtr> books = allSortedCachedBooks();
    books.removeIf([&](const BookPtr &book) { return book->groupName != groupName; });
    return books;
}

bool isBookExistWithBookId(const QString &bookId)
{
    return shelf()->hasId(Shelf::OnShelf, bookId);
}

QStringList allBookIds()
{
    return shelf()->ids(Shelf::OnShelf);
}

void addBookId(const QString &bookId)
{
    shelf()->addId(Shelf::OnShelf, bookId);
}

void removeBookId(const QString &bookId)
{
    shelf()->removeId(Shelf::OnShelf, bookId);
}

void removeMemoryCacheBooks()
{
    shelves().forget();
}

void waitForBookSaves()
{
    shelves().drain();
}

bool isBookStoredWithBookId(const QString &bookId)
{
    return storedBookIdsAmong({bookId}).contains(bookId);
}

QSet<QString> storedBookIdsAmong(const QStringList &bookIds)
{
    const std::shared_ptr<Shelf> current = shelf();
    shelves().waitForQueuedSaves();
    return current->storedAmong(bookIds);
}

QStringList cachedBookIdsToDelete()
{
    return shelf()->ids(Shelf::ToDelete);
}

void cacheBookIdToDelete(const QString &bookId)
{
    shelf()->addId(Shelf::ToDelete, bookId);
}

void removeBookIdToDelete(const QString &bookId)
{
    shelf()->removeId(Shelf::ToDelete, bookId);
}

bool isExistsBookIdToDelete(const QString &bookId)
{
    return shelf()->hasId(Shelf::ToDelete, bookId);
}

} // namespace ql::QLUserCacheManager
