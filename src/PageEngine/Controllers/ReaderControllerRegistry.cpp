/*
 * Keeps two tables of factories, one keyed by file format and one by online source, and builds a
 * book's controller from the table that the book belongs to. The add() overloads fill the tables
 * and create() reads them, so a factory must be added before the first book that needs it is
 * opened.
 */
#include "PageEngine/Controllers/ReaderControllerRegistry.h"

#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <map>

namespace ql::ReaderControllerRegistry {

namespace {

// One map for each key type, built on first use, so add() can run at any point of the start-up.
template<typename Key>
std::map<Key, Factory> &factories()
{
    static std::map<Key, Factory> registered;
    return registered;
}

template<typename Key>
const Factory *factoryOf(Key key)
{
    const auto found = factories<Key>().find(key);
    // The pointer stays good while other factories are added, as a std::map does not move its
    // entries.
    return found == factories<Key>().end() ? nullptr : &found->second;
}

/// Every online book has the plain-text type; a book downloaded whole has its file's.
bool isServedByChapter(const Book &book)
{
    return !book.isLocalFile && book.localBookType == LocalBookType::Txt;
}

} // namespace

std::optional<ReaderKind> kindOf(const Book &book)
{
    if (!isServedByChapter(book))
        return std::nullopt;
    switch (book.bookSource) {
    case BookSourceType::ContentServer:
        return ReaderKind::Online;
    case BookSourceType::WoRead:
        return ReaderKind::WoRead;
    case BookSourceType::HeRead:
        return ReaderKind::HeRead;
    default:
        return std::nullopt;
    }
}

void add(LocalBookType format, Factory factory)
{
    // Adding a format again replaces its earlier factory.
    factories<LocalBookType>()[format] = std::move(factory);
}

void add(ReaderKind kind, Factory factory)
{
    factories<ReaderKind>()[kind] = std::move(factory);
}

std::unique_ptr<QLBaseReaderController> create(const BookPtr &book)
{
    if (!book)
        return nullptr;
    const Factory *factory = nullptr;
    if (!isServedByChapter(*book))
        factory = factoryOf(book->localBookType);
    else if (const std::optional<ReaderKind> kind = kindOf(*book))
        factory = factoryOf(*kind);
    // Null covers both a format with no factory and a source that kindOf() does not know.
    return factory ? (*factory)(book) : nullptr;
}

} // namespace ql::ReaderControllerRegistry
