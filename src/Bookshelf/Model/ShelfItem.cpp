/*
 * Gives a shelf item, book or group folder, a stable key and a digest of its look, by which two
 * states of the shelf can be compared. keyOf() and lookOf() both branch on groupOf() and fall back
 * to bookOf() for a book. Such an entry must hold a non-null pointer, as both dereference it.
 */
#include "Bookshelf/Model/ShelfItem.h"

#include "Foundation/Text/Dates.h"

#include <QHashFunctions>

namespace ql {

namespace {

/// What a cover and the lines under it, or a list row, are drawn from.
size_t lookOfBook(const Book &book)
{
    const size_t names = qHashMulti(0, book.bookName, book.au, book.coverImageUrl,
                                    book.storedLocalFileCoverImagePath(),
                                    book.isLocalFile ? book.storedLocalFilePath() : QString());
    // Of the reading date only its validity counts, so a later date alone leaves the digest as it
    // was.
    const size_t reading = qHashMulti(
        0, book.lastReadDate.isValid(), book.readingChapterIndex, book.readingPercent,
        digestOfDate(book.localChapterUpdateDate), digestOfDate(book.serverChapterUpdateDate));
    const size_t state = qHashMulti(0, book.isRecommendBook, book.isLocalFile, book.es, book.isc,
                                    book.iswr, book.cprt, book.groupName);
    return qHashMulti(0, names, reading, state);
}

} // namespace

bool ShelfGroup::operator==(const ShelfGroup &other) const
{
    if (name != other.name || books.size() != other.books.size())
        return false;
    for (qsizetype i = 0; i < books.size(); ++i) {
        if (!books[i]->isEqual(*other.books[i]))
            return false;
    }
    return true;
}

BookPtr bookOf(const ShelfItem &item)
{
    const BookPtr *book = std::get_if<BookPtr>(&item);
    return book ? *book : nullptr;
}

const ShelfGroup *groupOf(const ShelfItem &item)
{
    return std::get_if<ShelfGroup>(&item);
}

size_t lookOf(const ShelfItem &item)
{
    const ShelfGroup *group = groupOf(item);
    if (!group)
        return lookOfBook(*bookOf(item));
    size_t look = qHash(group->books.size());
    // Each step seeds the next, so the order of the books counts as well as their looks.
    for (const BookPtr &book : group->books)
        look = qHashMulti(look, book->bookId(), lookOfBook(*book));
    return look;
}

QString keyOf(const ShelfItem &item)
{
    // The prefix keeps a group named 42 apart from a book whose id is 42.
    if (const ShelfGroup *group = groupOf(item))
        return "group:" + group->name;
    return bookOf(item)->bookId();
}

} // namespace ql
