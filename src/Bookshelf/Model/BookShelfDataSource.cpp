/*
 * Turns the cached books into the ordered items of bookShelfArr, and turns those, with the ads and
 * the add item, into the rows that the grid and the list show. A reload builds new items, hashes
 * each shown row into a key and a look, and compares the result with the rows kept from the last
 * reload or markShown(). Taps come in as row numbers, which rowAt() translates into an index of
 * the ad or item list before a click is sent on. Deleting, moving or renaming books writes to the
 * cache and leaves bookShelfArr as it was, so a reload has to follow for the change to show.
 */
#include "Bookshelf/Model/BookShelfDataSource.h"

#include "Bookshelf/Model/ShelfGroups.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"

#include <QHash>

namespace ql {

BookShelfDataSource::BookShelfDataSource() = default;

bool BookShelfDataSource::isWholeShelf() const
{
    return currentGroupTitle == kAllBooksGroup;
}

ShelfChange BookShelfDataSource::reload()
{
    const QList<BookPtr> books = QLUserCacheManager::allSortedCachedBooks();
    // The new items are complete before they replace the old ones, which live on for the
    // comparison and the release below.
    QList<ShelfItem> oldItems =
        std::exchange(bookShelfArr, isWholeShelf() ? itemsFoldedIntoGroups(books)
                                                   : itemsOfGroup(books, currentGroupTitle));
    // Has to come before the release, which takes the old items away.
    if (isRearrangedByUser(oldItems))
        QLUserCacheManager::setRecommendBooksTapped();
    releaseRemovedBooks(std::move(oldItems));
    QList<ShownRow> rows = shownRows();
    // Positions are compared only within one list. After a switch of group just the two counts are
    // passed on, such as 12 old and 3 new rows.
    ShelfChange change = currentGroupTitle == m_shownGroup
                             ? ShelfChange::between(m_shownRows, rows)
                             : ShelfChange::ofNewList(int(m_shownRows.size()), int(rows.size()));
    m_shownRows = std::move(rows);
    m_shownGroup = currentGroupTitle;
    return change;
}

bool BookShelfDataSource::isDragged(const Book &book) const
{
    // Most reloads hold no drag, and the id of each of thousands of books is a text to make.
    return !m_draggedBookId.isEmpty() && book.bookId() == m_draggedBookId;
}

void BookShelfDataSource::releaseRemovedBooks(QList<ShelfItem> oldItems) const
{
    // The shelf may hold the last reference to a removed book, and a thousand at once take longer
    // to destroy than a frame.
    if (oldItems.size() <= bookShelfArr.size())
        return;
    // Pointers to const void can own objects of any type, and the last one still runs the right
    // destructor.
    std::vector<std::shared_ptr<const void>> books;
    for (const ShelfItem &item : oldItems) {
        // A folder's books are collected one by one, so that dropping the folder with the old
        // items destroys none of them.
        if (const ShelfGroup *group = groupOf(item))
            books.insert(books.end(), group->books.cbegin(), group->books.cend());
        else
            books.push_back(bookOf(item));
    }
    // Gives up the list's own references first, so that those in the vector outlast them. Books
    // still on the shelf survive through bookShelfArr.
    oldItems.clear();
    releaseInTurns(std::move(books));
}

void BookShelfDataSource::markShown()
{
    m_shownRows = shownRows();
    m_shownGroup = currentGroupTitle;
}

void BookShelfDataSource::getBookArrWithBookGroupName(const QString &groupName)
{
    bookShelfArr = itemsOfGroup(QLUserCacheManager::allSortedCachedBooks(), groupName);
}

void BookShelfDataSource::handleGroupData()
{
    // While a single group is shown this does nothing, and its books stay in place.
    if (isWholeShelf())
        bookShelfArr = itemsFoldedIntoGroups(QLUserCacheManager::allSortedCachedBooks());
}

QList<ShelfItem> BookShelfDataSource::itemsOfGroup(const QList<BookPtr> &sortedBooks,
                                                   const QString &name) const
{
    // The whole shelf may be asked for by its constant or by its localized name; both take every
    // book, grouped or not.
    const bool whole = name == localized(kAllBooksGroup) || name == kAllBooksGroup;
    QList<ShelfItem> items;
    for (const BookPtr &book : sortedBooks) {
        if (!isDragged(*book) && (whole || book->groupName == name))
            items.append(book);
    }
    return items;
}

QList<ShelfItem> BookShelfDataSource::itemsFoldedIntoGroups(const QList<BookPtr> &sortedBooks) const
{
    const QStringList names = ShelfGroups::getGroupTitlesSafely();
    QHash<QString, qsizetype> groupIndex;
    QList<ShelfItem> items;
    // Every title gets its folder before any book is added, so folders lead the list, empty ones
    // included, and the stored indexes stay valid while books are appended behind them.
    for (const QString &name : names) {
        groupIndex.insert(name, items.size());
        items.append(ShelfGroup{name, {}});
    }
    for (const BookPtr &book : sortedBooks) {
        if (isDragged(*book))
            continue;
        const auto group = groupIndex.constFind(book->groupName);
        // A book whose group name has no folder stays an item of its own. With the title A and the
        // books b1 (A), b2 (none) and b3 (A), the result is A holding b1 and b3, then b2.
        if (group == groupIndex.cend())
            items.append(book);
        else
            std::get<ShelfGroup>(items[*group]).books.append(book);
    }
    return items;
}

// True if items only went away, or if the count stayed and another book now comes first: a, b, c
// turning into c, a, b counts, but a, c, b does not. A grown list does not count, nor does one
// that became empty.
bool BookShelfDataSource::isRearrangedByUser(const QList<ShelfItem> &oldItems) const
{
    if (!isNeedsAnimotionOfBookInBookShelfWithOldBooks(oldItems))
        return false;
    if (bookShelfArr.size() < oldItems.size())
        return true;
    if (oldItems.size() <= 1 || oldItems.size() != bookShelfArr.size())
        return false;
    // Folders come first on the whole shelf, so their number is the index of the first book. With
    // two folders and three books, index 2 is compared.
    const qsizetype firstBook =
        isWholeShelf() ? std::ranges::count_if(
            bookShelfArr, [](const ShelfItem &item) { return groupOf(item) != nullptr; })
                       : 0;
    // With folders alone the index equals the size, and there is no book to compare.
    return firstBook < bookShelfArr.size()
           && keyOf(bookShelfArr[firstBook]) != keyOf(oldItems[firstBook]);
}

QList<ShownRow> BookShelfDataSource::shownRows() const
{
    QList<ShownRow> rows;
    const int count = numberOfRowsInSection();
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        const ShelfRow shown = rowAt(row);
        switch (shown.kind) {
        case ShelfRow::Kind::Item: {
            // Manage mode's marks and an open row are part of what a cell shows.
            const ShelfItem &item = bookShelfArr[shown.index];
            const BookPtr book = bookOf(item);
            const QString key = keyOf(item);
            // The key says which item it is, the hash how it looks. Selecting the book, opening
            // its row or switching manage mode alters the hash under the same key. A folder has no
            // book and so counts as not selected.
            rows.append({key, qHashMulti(lookOf(item), isManaging(), book && isSelected(*book),
                                         openRowKeys.contains(key))});
            break;
        }
        case ShelfRow::Kind::Ad:
            // An ad's key is only its position, so the hash of its pointer is what tells that
            // another ad has taken the place.
            rows.append({keyOfRow(row), std::visit([](const auto &ad) { return qHash(ad.get()); },
                                                   advsInBookShelfArr[shown.index])});
            break;
        case ShelfRow::Kind::AddItem:
            rows.append({keyOfRow(row)});
            break;
        }
    }
    return rows;
}

void BookShelfDataSource::showAllBooks()
{
    currentGroupTitle = kAllBooksGroup;
    isShowingTableGroup = false;
    isShowingCollectGroup = false;
}

// Has to agree with rowAt(). Two ads and five items make eight rows on the whole shelf, the last
// being the add item, but five in manage mode. An empty list shows the add item alone, without
// ads, and in manage mode nothing.
int BookShelfDataSource::numberOfRowsInSection() const
{
    const int items = int(bookShelfArr.size());
    if (isManaging())
        return items;
    if (items == 0)
        return 1;
    if (!isWholeShelf())
        return items;
    return int(advsInBookShelfArr.size()) + items + 1;
}

// The row must not be negative. With two ads and five items, rows 0 and 1 are ads, rows 2 to 6 are
// items 0 to 4, and row 7 or beyond is the add item.
ShelfRow BookShelfDataSource::rowAt(int row) const
{
    if (bookShelfArr.isEmpty())
        return {ShelfRow::Kind::AddItem, 0};
    const int ads = (isManaging() || !isWholeShelf()) ? 0 : int(advsInBookShelfArr.size());
    if (row < ads)
        return {ShelfRow::Kind::Ad, row};
    if (row - ads < bookShelfArr.size())
        return {ShelfRow::Kind::Item, row - ads};
    return {ShelfRow::Kind::AddItem, 0};
}

int BookShelfDataSource::rowOfItem(int index) const
{
    // The same condition as in rowAt(), since this is its inverse for items.
    const bool showsAds = !isManaging() && isWholeShelf();
    return index + (showsAds ? int(advsInBookShelfArr.size()) : 0);
}

QString BookShelfDataSource::keyOfRow(int row) const
{
    const ShelfRow shown = rowAt(row);
    switch (shown.kind) {
    case ShelfRow::Kind::Item:
        return keyOf(bookShelfArr[shown.index]);
    case ShelfRow::Kind::Ad:
        return QStringLiteral("ad:%1").arg(shown.index);
    case ShelfRow::Kind::AddItem:
        break;
    }
    return QStringLiteral("add");
}

int BookShelfDataSource::indexOfBook(const QString &bookId) const
{
    for (int i = 0; i < bookShelfArr.size(); ++i) {
        const BookPtr book = bookOf(bookShelfArr[i]);
        if (book && book->bookId() == bookId)
            return i;
    }
    return -1;
}

void BookShelfDataSource::send(const ShelfClick &click) const
{
    if (cellClickTypeEntity)
        cellClickTypeEntity(click);
}

void BookShelfDataSource::didSelectRow(int row, ShelfPresentation presentation, QRect cellFrame)
{
    const ShelfRow shown = rowAt(row);
    if (bookShelfArr.isEmpty() || shown.kind == ShelfRow::Kind::AddItem) {
        if (!isManaging())
            send({ShelfClickType::AddItem});
        return;
    }
    if (shown.kind == ShelfRow::Kind::Ad) {
        if (bookShelADType == ShelfAdType::Server) {
            Analytics::event("all_adv", "书架推广广告");
            // std::get throws if the variant holds another kind of ad, so bookShelADType must
            // match what advsInBookShelfArr contains.
            send({.type = ShelfClickType::ServerAd,
                  .ad = std::get<AdvPtr>(advsInBookShelfArr[shown.index])});
        } else {
            if (presentation == ShelfPresentation::Grid)
                Analytics::event("all_adv", "本地推广书架广告");
            send({.type = ShelfClickType::NativeAd, .adIndex = shown.index});
        }
        return;
    }
    const ShelfItem &item = bookShelfArr[shown.index];
    if (const ShelfGroup *group = groupOf(item)) {
        // A reference, so that setting it below marks the folder as open for the tapped
        // presentation only.
        bool &isShowingGroup =
            presentation == ShelfPresentation::List ? isShowingTableGroup : isShowingCollectGroup;
        // A further tap on a folder is ignored until showAllBooks() clears the flag.
        if (isManaging() || isShowingGroup)
            return;
        isShowingGroup = true;
        // Set before the click is sent, so that a handler that reloads gets the group's books.
        // `group` points into bookShelfArr, which such a reload replaces, and must not be used
        // after the click.
        currentGroupTitle = group->name;
        send({.type = ShelfClickType::OpenGroup,
              .groupFrame = presentation == ShelfPresentation::Grid ? cellFrame : QRect()});
        return;
    }
    const BookPtr book = bookOf(item);
    if (isManaging()) {
        toggleSelection(book);
        return;
    }
    send({.type = ShelfClickType::OpenBook, .book = book});
}

void BookShelfDataSource::toggleSelection(const BookPtr &book)
{
    if (isSelected(*book)) {
        removeItemFromChooseArr(*book);
        send({ShelfClickType::Deselected});
    } else {
        addItemToChooseArr(*book);
        send({ShelfClickType::Selected});
    }
}

bool BookShelfDataSource::isSelected(const Book &book) const
{
    // The test for an empty selection spares making the id text of each book asked about.
    return !bookEditChooseArr.isEmpty() && bookEditChooseArr.contains(book.bookId());
}

void BookShelfDataSource::addItemToChooseArr(const Book &book)
{
    if (!isSelected(book))
        bookEditChooseArr.append(book.bookId());
}

void BookShelfDataSource::removeItemFromChooseArr(const Book &book)
{
    bookEditChooseArr.removeAll(book.bookId());
}

QList<BookPtr> BookShelfDataSource::getBookArrFromeBookEditChooseArr() const
{
    // Looking the books up by id keeps the order of selection and drops ids no longer shown as
    // items. Choosing c, x, a on a shelf of a, b, c gives c, a.
    QHash<QString, BookPtr> shown;
    for (const ShelfItem &item : bookShelfArr) {
        if (const BookPtr book = bookOf(item))
            shown.insert(book->bookId(), book);
    }
    QList<BookPtr> books;
    for (const QString &bookId : bookEditChooseArr) {
        if (const BookPtr book = shown.value(bookId))
            books.append(book);
    }
    return books;
}

BookPtr BookShelfDataSource::singleSelectedBook() const
{
    // Counted after the lookup, so a selected id whose book is no longer shown does not count.
    const QList<BookPtr> selected = getBookArrFromeBookEditChooseArr();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void BookShelfDataSource::selectAllBooks(bool all)
{
    // Starting afresh puts the selection in shelf order, whatever was chosen before. Folders are
    // passed over, and so are the books in them.
    bookEditChooseArr.clear();
    if (!all)
        return;
    for (const ShelfItem &item : bookShelfArr) {
        if (const BookPtr book = bookOf(item))
            bookEditChooseArr.append(book->bookId());
    }
}

void BookShelfDataSource::deleteBookShelfItem()
{
    // A shelf of thousands: the records go in one change, and the local files on a worker.
    QStringList ids;
    QList<std::pair<QString, LocalBookType>> localFiles;
    // Holds the books themselves, which are still needed after their records are gone.
    const QList<BookPtr> books = getBookArrFromeBookEditChooseArr();
    for (const BookPtr &book : books) {
        ids.append(book->bookId());
        if (book->isLocalFile)
            localFiles.append({book->importedFilePath(), book->localBookType});
        else
            book->deleteAllChapterContents();
    }
    QLUserCacheManager::removeBooksWithBookIds(ids);
    // Runs after the records are removed, as tellOnlineShelfOfRemoval() expects.
    for (const BookPtr &book : books) {
        if (!book->isLocalFile)
            tellOnlineShelfOfRemoval(book);
    }
    WorkQueue::background().run([localFiles] {
        for (const auto &[file, type] : localFiles)
            Book::deleteLocalFiles(file, type);
    });
    bookEditChooseArr.clear();
}

// Being static, it leaves the selection and bookShelfArr to the caller.
void BookShelfDataSource::deleteBookInBookShelf(const BookPtr &book)
{
    book->deleteAllChapterContents();
    QLUserCacheManager::removeBookWithBookId(book->bookId());
    if (!book->isLocalFile)
        tellOnlineShelfOfRemoval(book);
}

void BookShelfDataSource::tellOnlineShelfOfRemoval(const BookPtr &book)
{
    const QString bookId = book->bookId();
    unsubscribeOnPush(*book);
    BookUpdateManager::deleteOnlineBookCompleteBlock(
        book, [bookId](const NetworkError &error, bool succeeded) {
            // Sent again with the next batch of removals.
            if (error || !succeeded)
                QLUserCacheManager::cacheBookIdToDelete(bookId);
        });
}

void BookShelfDataSource::deleteAdInBookShelf()
{
    // The stored ads are overwritten with an empty list as well, not just those in memory.
    QLUserCacheManager::cacheAdvsForAdvType({}, AdvType::Shelf);
    advsInBookShelfArr.clear();
}

void BookShelfDataSource::addBookToGroup(const BookPtr &book, const QString &groupName)
{
    book->groupName = groupName;
    // Stored over the old record: removing it first would lose the book to an exit in between.
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
}

void BookShelfDataSource::changeGroupTitle(const QString &name)
{
    if (isWholeShelf())
        return;
    const QString oldName = currentGroupTitle;
    for (const BookPtr &book : QLUserCacheManager::booksWithTitle(oldName))
        addBookToGroup(book, name);
    QStringList names = ShelfGroups::getGroupTitlesSafely();
    // The new name takes the old one's position, so the folder keeps its place. If the title is
    // not in the list, nothing is stored.
    if (const qsizetype at = names.indexOf(oldName); at >= 0) {
        names[at] = name;
        QLUserCacheManager::cachedBookShelfGroupActivity(names);
    }
    // The group stays open under its new name. As m_shownGroup still has the old one, the next
    // reload reports a new list.
    currentGroupTitle = name;
}

void BookShelfDataSource::removeEmptyGroup(const QString &groupName)
{
    QLUserCacheManager::removeGroup(groupName);
    handleGroupData();
}

void BookShelfDataSource::changePosition(int index)
{
    if (index < 0 || index >= bookShelfArr.size())
        return;
    const BookPtr book = bookOf(bookShelfArr[index]);
    if (!book)
        return;
    // From here on reloads leave the book out, until getBackBook() clears the id. Folders never
    // get this far and cannot be dragged.
    m_draggedBookId = book->bookId();
    bookShelfArr.removeAt(index);
}

void BookShelfDataSource::getBackBook(int index, const BookPtr &book)
{
    // Cleared even if nothing is inserted below, or later reloads would go on hiding the book.
    m_draggedBookId.clear();
    if (!book || indexOfBook(book->bookId()) >= 0)
        return;
    // The list may have shrunk during the drag: index 9 in a list of four puts the book at the
    // end.
    bookShelfArr.insert(std::clamp(index, 0, int(bookShelfArr.size())), book);
}

bool BookShelfDataSource::isNeedsAnimotionOfBookInBookShelfWithOldBooks(
    const QList<ShelfItem> &oldItems) const
{
    if (oldItems.isEmpty() || bookShelfArr.isEmpty())
        return false;
    // A grown list passes by its size alone; the checks below are for lists of equal or smaller
    // size.
    if (oldItems.size() < bookShelfArr.size())
        return true;
    QHash<QString, const ShelfItem *> old;
    for (const ShelfItem &item : oldItems)
        old.insert(keyOf(item), &item);
    for (const ShelfItem &item : bookShelfArr) {
        const ShelfItem *before = old.value(keyOf(item));
        // An item unknown to the old list means that something was replaced, not just moved or
        // removed.
        if (!before)
            return false;
        const ShelfGroup *group = groupOf(item);
        // A folder with other contents rules it out too, as when a book leaves the shelf by going
        // into a folder. Reading the old folder relies on a book and a folder never sharing a key.
        if (group && !(*group == *groupOf(*before)))
            return false;
    }
    return true;
}

} // namespace ql
