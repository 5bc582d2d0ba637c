#include "LocalServer/Catalogue/Records.h"

#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

constexpr int licensedBook = 1;
constexpr int partnerBook = 3;

QString extensionOf(const StoreBook &book)
{
    return book.isWholeRead() ? "epub" : "txt";
}

QJsonObject storeBookRecord(const Site &site, const StoreBook &book)
{
    const StoreChapter &latest = book.chapters.last();
    return {{"bid", book.id},
            {"bn", book.title},
            {"au", book.author},
            {"sm", book.summary},
            {"fm", site.url(coverPath(book))},
            {"bton", book.category},
            {"es", book.isFinished ? "e" : "s"},
            {"ext", extensionOf(book)},
            {"cprs", licensedBook},
            {"isc", book.isCharged() ? "1" : "0"},
            {"iswr", int(book.isWholeRead())},
            {"ivippay", int(book.chargesVip)},
            {"vct", book.chapters.size()},
            {"vid", QString::number(book.chapterId(latest))},
            {"oid", latest.number},
            {"vn", latest.title},
            {"vlut", toWire(book.updated)},
            {"dput", toWire(book.updated)}};
}

} // namespace

QJsonObject bookRecord(const Site &site, const StoreBook &book)
{
    QJsonObject record = storeBookRecord(site, book);
    addFreePeriod(record, site, book);
    if (book.isPartnerBook()) {
        record["cprs"] = partnerBook;
        record["woid"] = book.woid;
        record["cwoid"] = book.cwoid;
        record["cwochid"] = book.cwochid;
        record["heid"] = book.heid;
        record["cheid"] = book.cheid;
    }
    return record;
}

QJsonObject chapterRecord(const StoreBook &book, const StoreChapter &chapter)
{
    return {{"bid", book.id},
            {"vid", book.chapterId(chapter)},
            {"oid", chapter.number},
            {"vn", chapter.title},
            {"isc", int(chapter.price > 0)},
            {"ws", chapter.text.size()},
            {"ext", extensionOf(book)},
            {"fn", QString::number(chapter.number) + '.' + extensionOf(book)}};
}

void addFreePeriod(QJsonObject &record, const Site &site, const StoreBook &book)
{
    if (!book.freeUntil.isValid())
        return;
    record["ifl"] = int(book.isFreeOn(site.today()));
    record["ifld"] = toWire(book.freeUntil);
}

} // namespace ql::server
