#include "LocalServer/Catalogue/Epub.h"
#include "LocalServer/Catalogue/Records.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Trade/Entitlements.h"

#include <algorithm>

namespace ql::server {

namespace {

constexpr qint64 largestPage = 1000;
constexpr qint64 lastPage = 1'000'000;
constexpr int addressLifetimeSeconds = 60 * 60;
constexpr char noSuchChapter[] = "章节不存在";
constexpr char unquoted[] = "请先确认价格再购买";
constexpr char quoteChanged[] = "价格已变动，请确认新的价格";
constexpr char coinsShort[] = "书币不足，请先充值";

/// Makes a route of a handler that is about the book `bid` and the caller's rights in it.
template<Response (*handler)(const Call &, const StoreBook &, Entitlements &)>
Response withBook(const Call &call)
{
    const StoreBook *book = call.site.catalogue().book(call.request.number("bid"));
    if (!book)
        return answer::refusal("书籍不存在");
    const Account account = call.account.value_or(Account());
    Entitlements entitlements(call.site, account, *book);
    return handler(call, *book, entitlements);
}

Response chapterList(const Call &call, const StoreBook &book, Entitlements &entitlements)
{
    const qint64 size = std::clamp<qint64>(call.request.number("ps", 500), 1, largestPage);
    const qint64 page = std::clamp<qint64>(call.request.number("pi"), 1, lastPage);
    QJsonArray records;
    for (const StoreChapter &chapter : book.run((page - 1) * size + 1, size)) {
        records.append(entitlements.hasBought(chapter) ? entitlements.keyedRecord(chapter)
                                                       : chapterRecord(book, chapter));
    }
    return answer::list(records);
}

Response keysOrQuote(Entitlements::Chapters chapters, const Entitlements &entitlements)
{
    if (chapters.empty())
        return answer::refusal(noSuchChapter);
    if (!entitlements.mayRead(chapters))
        return answer::record(entitlements.quote(chapters));

    QJsonArray records;
    for (const StoreChapter &chapter : chapters)
        records.append(entitlements.keyedRecord(chapter));
    return answer::list(records);
}

Response oneChapter(const Call &call, const StoreBook &book, Entitlements &entitlements)
{
    return keysOrQuote(book.run(call.request.number("soid"), 1), entitlements);
}

bool covers(Entitlements::Chapters outer, Entitlements::Chapters inner)
{
    return !outer.empty() && !inner.empty() && outer.front().number <= inner.front().number
           && inner.back().number <= outer.back().number;
}

/// Charges only what the reader was shown: the purchase names its quote by `pst`, and one whose
/// quote does not cover the run, or no longer holds, charges nothing and answers the quote that
/// holds now, as does one that the coins do not pay for.
Response buy(const Call &call, Entitlements::Chapters run, Entitlements &entitlements)
{
    // Nothing is charged twice: a run that may be read already answers its keys.
    if (run.empty() || entitlements.mayRead(run))
        return keysOrQuote(run, entitlements);

    const Entitlements::QuoteCheck check = entitlements.checkQuote(call.request.text("pst"));
    if (!covers(check.quoted, run))
        return answer::refusal(unquoted, entitlements.quote(run));
    if (!check.holds)
        return answer::refusal(quoteChanged, entitlements.quote(check.quoted));
    if (!entitlements.buy(run))
        return answer::refusal(coinsShort, entitlements.quote(check.quoted));
    return keysOrQuote(run, entitlements);
}

/// One operation both asks the price of a run and pays it; only paying names a way to pay.
Response runOfChapters(const Call &call, const StoreBook &book, Entitlements &entitlements)
{
    const Request &request = call.request;
    const Entitlements::Chapters run = book.run(request.number("soid"), request.number("rgc", 1));
    if (request.text("pmd") == "amt")
        return buy(call, run, entitlements);
    return keysOrQuote(run, entitlements);
}

Response wholeBook(const Call &, const StoreBook &book, Entitlements &entitlements)
{
    const Entitlements::Chapters all = book.run(1, book.chapters.size());
    return answer::record(entitlements.mayRead(all) ? QJsonObject{{"ms", "ok"}}
                                                    : entitlements.quote(all));
}

Response chapterAddress(const Call &call, const StoreBook &book, Entitlements &entitlements)
{
    const StoreChapter *chapter = book.chapterWithId(call.request.number("vid"));
    if (!chapter)
        return answer::refusal(noSuchChapter);
    if (!entitlements.mayRead(*chapter))
        return answer::refusal("本章需要购买后阅读");

    const QString ticket =
        call.site.signer().seal("download", QString("%1/%2").arg(book.id).arg(chapter->number),
                                call.site.now().addSecs(addressLifetimeSeconds));
    return answer::record({{"url", call.site.url("/chapter?ticket=" + ticket)}});
}

Response chapterFile(const Call &call)
{
    const auto ticket =
        call.site.signer().open("download", call.request.text("ticket"), call.site.now());
    if (!ticket)
        return Response::error(403);

    const StoreBook *book = call.site.catalogue().book(ticket->section('/', 0, 0).toLongLong());
    const Entitlements::Chapters found =
        book ? book->run(ticket->section('/', 1).toLongLong(), 1) : Entitlements::Chapters();
    if (found.empty())
        return Response::error(404);
    if (book->isWholeRead())
        return {.contentType = "application/epub+zip", .body = makeEpub(*book)};
    return {.contentType = "text/plain; charset=utf-8", .body = found.front().text.toUtf8()};
}

} // namespace

void addChapterRoutes(Router &router)
{
    router.addOperation("book/getbookvolumelist", Access::Anyone, withBook<chapterList>);
    router.addOperation("book/downloadcachekey", Access::SignedIn, withBook<oneChapter>);
    router.addOperation("book/downloadbatchcachekey", Access::SignedIn, withBook<runOfChapters>);
    router.addOperation("book/downloadbookvalid", Access::SignedIn, withBook<wholeBook>);
    router.addOperation("book/getchapterurl", Access::SignedIn, withBook<chapterAddress>);
    router.addPath("/chapter", chapterFile);
}

} // namespace ql::server
