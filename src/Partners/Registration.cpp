/*
 * Connects the two partners to the reader and book registries and supplies the function that
 * fetches the next page of each one's chapter list. Both fetchers follow the same path: check that
 * the service is configured, build a request from the book's partner numbers, send it, and map the
 * answer to chapters on a worker. The handler receives either the chapters or a Failure with a
 * message to show.
 */
#include "Partners/Registration.h"

#include "Foundation/Books/BookProviders.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "PageEngine/Controllers/ReaderControllerRegistry.h"
#include "Partners/HeRead/HeReadNetworkService.h"
#include "Partners/HeRead/QLHeReaderController.h"
#include "Partners/WoRead/QLWoReaderController.h"
#include "Partners/WoRead/WoReadNetworkService.h"
#include "Platform/Core/Queues.h"

#include <QCoreApplication>

namespace ql {

namespace {

using ChapterPageHandler = BookProviders::ChapterPageHandler;
using Mapper = QList<ChapterPtr> (*)(const PartnerChapterPage &, const QJsonObject &);

const char *const missingList = "章节列表获取失败";

/// Maps a page of 500 on a worker, since that grows with the book.
void mapPage(const Book &book, QJsonObject answer, Mapper mapper, ChapterPageHandler handler)
{
    // The page description is taken from the book in the capture, before the work is handed over,
    // so the worker reads its own copy and not a book that may change meanwhile.
    WorkQueue::background().run(
        qApp,
        [page = PartnerChapterPage::of(book), answer = std::move(answer), mapper] {
            return mapper(page, answer);
        },
        [handler](const QList<ChapterPtr> &chapters) { handler(chapters); });
}

void fetchWoReadPage(const BookPtr &book, ChapterPageHandler handler)
{
    // Without a host and secret no request can be addressed or signed, so the handler is answered
    // at once, before this function returns.
    if (!WoReadNetworkService::isAvailable()) {
        handler(Failure{"沃阅读暂不可用"});
        return;
    }
    WoReadRequest request;
    request.clientid = book->cwoid;
    request.channelid = book->cwochid;
    request.page_count = QString::number(chapterPageSize);
    request.page_num = QString::number(nextChapterPageNumber(*book));
    request.cntindex = book->woid;
    WoReadNetworkService::doWoReadNetworkCheckingTokenWithUrlWithRequestCompletionBlock(
        WoReadNetworkService::addressOf(WoReadNetworkService::WoReadPath::ChapterList), request,
        [book, handler](const NetworkError &error, const QJsonObject &answer) {
            // The error is tested first because a failed transfer also brings an empty answer, and
            // its own message would otherwise be lost behind the general one.
            if (error)
                handler(Failure{error.localizedDescription});
            else if (answer.isEmpty())
                handler(Failure{missingList});
            else
                mapPage(*book, answer, woBookGenerateChaptersFromNetworkResult, handler);
        });
}

void fetchHeReadPage(const BookPtr &book, ChapterPageHandler handler)
{
    if (HeReadNetworkService::baseAddress().isEmpty()) {
        handler(Failure{"和阅读暂不可用"});
        return;
    }
    std::optional<HeReadRequest> request = HeReadRequest{};
    request->bid = book->heid;
    request->orderType = "asc";
    request->page = QString::number(nextChapterPageNumber(*book));
    request->pageSize = QString::number(chapterPageSize);
    request->cm = book->cheid;
    const NetworkEntity entity = HeReadNetworkService::getNetworkEntityFromRequestWithUrl(
        request, HeReadNetworkService::baseAddress() + HeReadNetworkService::Page::catalogue);
    HeReadNetworkService::sendHeReadRequestWithEntityCompletionBlcok(
        entity, [book, handler](const NetworkError &error, const QByteArray &body) {
            if (error) {
                handler(Failure{error.localizedDescription});
                return;
            }
            // Parsing happens on the worker too, unlike for WoRead, whose answer arrives as an
            // object already parsed.
            WorkQueue::background().run(
                qApp,
                [page = PartnerChapterPage::of(*book), body]() -> Result<QList<ChapterPtr>> {
                    const std::optional<QJsonObject> answer =
                        HeReadNetworkService::processingTheReturnedDataWithUrlType(body);
                    // An unreadable body and an answer without the list end in the same failure. A
                    // list that is present but empty is still handed to the mapper.
                    if (!answer || !answer->contains("chapterList"))
                        return Failure{missingList};
                    return heBookGenerateChaptersFromNetworkResult(page, *answer);
                },
                [handler](Result<QList<ChapterPtr>> chapters) { handler(std::move(chapters)); });
        });
}

} // namespace

void registerPartners()
{
    // Readers are keyed by ReaderKind and page functions by BookSourceType, so a partner needs an
    // entry in both tables: one to open its books, the other to extend their chapter lists.
    ReaderControllerRegistry::add<QLWoReaderController>(ReaderKind::WoRead);
    ReaderControllerRegistry::add<QLHeReaderController>(ReaderKind::HeRead);
    BookProviders &providers = BookProviders::shared();
    providers.nextChapterPage[BookSourceType::WoRead] = fetchWoReadPage;
    providers.nextChapterPage[BookSourceType::HeRead] = fetchHeReadPage;
}

} // namespace ql
