/*
 * Answers the client's questions about books: details by id, recommendations, hot search words and
 * title suggestions. Each handler asks the catalogue for pointers to its books and turns them into
 * JSON records, so no book is copied on the way. All five operations are open to anyone.
 */
#include "LocalServer/Catalogue/Records.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <algorithm>

namespace ql::server {

namespace {

constexpr qsizetype hotWordCount = 8;

qint64 pageSize(const Request &request)
{
    // The lower bound of 1 matters beyond the page length, as recommendations divides by this
    // value.
    return std::clamp<qint64>(request.number("ps", 10), 1, 100);
}

Response bookList(const Call &call, const QList<const StoreBook *> &books)
{
    QJsonArray records;
    for (const StoreBook *book : books)
        records.append(bookRecord(call.site, *book));
    return answer::list(records);
}

Response bookDetail(const Call &call)
{
    const StoreBook *book = call.site.catalogue().book(call.request.number("bid"));
    return book ? bookList(call, {book}) : answer::refusal("书籍不存在");
}

Response bookDetails(const Call &call)
{
    QList<const StoreBook *> books;
    for (const QString &id : call.request.text("bids").split(',')) {
        // Unknown ids are skipped, while bookDetail refuses one. Text that is not a number reads
        // as 0, which no book has. The answer keeps the order asked for, and an id given twice is
        // listed twice.
        if (const StoreBook *book = call.site.catalogue().book(id.toLongLong()))
            books.append(book);
    }
    return bookList(call, books);
}

/// The books that can be opened at once, those of the category `cv` first: no whole-read edition,
/// and no partner book, which needs its operator. The pages go round, as the client asks for four
/// in turn however few books there are.
Response recommendations(const Call &call)
{
    QList<const StoreBook *> books = call.site.catalogue().books();
    books.removeIf(
        [](const StoreBook *book) { return book->isWholeRead() || book->isPartnerBook(); });
    // Without books the page count would be 0, and the remainder below would divide by it.
    if (books.isEmpty())
        return answer::list();
    // The stable form keeps the catalogue's order within both groups, so successive pages neither
    // repeat nor miss a book while the category and page size stay the same.
    std::stable_partition(books.begin(), books.end(), [&call](const StoreBook *book) {
        return book->category == call.request.text("cv");
    });

    const qint64 size = pageSize(call.request);
    // Rounded up, so 10 books at 4 to a page make 3 pages, the last with 2 books. Page 4 then
    // gives (4 - 1) % 3 = 0 and shows the first page again.
    const qint64 pageCount = (books.size() + size - 1) / size;
    const qint64 page = (std::max<qint64>(call.request.number("pi"), 1) - 1) % pageCount;
    return bookList(call, books.mid(page * size, size));
}

/// Titles, which open their books, and then categories, which search.
Response hotWords(const Call &call)
{
    QJsonArray words;
    // Categories are gathered aside so that they follow all the titles, each once. They come only
    // from the eight books shown, so there are at most 16 words.
    QStringList categories;
    for (const StoreBook *book : call.site.catalogue().books().mid(0, hotWordCount)) {
        words.append(
            QJsonObject{{"kw", book->title}, {"pt", "bdu"}, {"ccu", QString::number(book->id)}});
        if (!categories.contains(book->category))
            categories.append(book->category);
    }
    for (const QString &category : std::as_const(categories))
        words.append(QJsonObject{{"kw", category}, {"pt", ""}, {"ccu", ""}});
    return answer::list(words);
}

Response suggestions(const Call &call)
{
    // Matches in the title come first in the search result, so they are the last to be cut by the
    // page size. A blank word suggests nothing.
    const QList<const StoreBook *> found = call.site.catalogue().search(call.request.text("sck"));
    QJsonArray names;
    for (const StoreBook *book : found.mid(0, pageSize(call.request)))
        names.append(QJsonObject{{"name", book->title}});
    return answer::list(names);
}

} // namespace

void addBookRoutes(Router &router)
{
    router.addOperation("book/getbookdetail", Access::Anyone, bookDetail);
    router.addOperation("book/getDetailbooklist", Access::Anyone, bookDetails);
    router.addOperation("book/getbooklist", Access::Anyone, recommendations);
    router.addOperation("book/getremkeyword", Access::Anyone, hotWords);
    router.addOperation("book/searchkeylist", Access::Anyone, suggestions);
}

} // namespace ql::server
