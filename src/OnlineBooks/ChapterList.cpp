#include "OnlineBooks/ChapterList.h"

#include "Foundation/Books/BookProviders.h"
#include "Foundation/Log/LoggerManager.h"
#include "Network/NetworkService.h"

#include <QSet>

namespace ql {

namespace {

constexpr qint64 chapterListFailed = 10001;

NetworkError errorOf(const Failure &failure)
{
    return PXNetworkError::errorWithErrorCodeWithErrorMessage(chapterListFailed, failure.message);
}

/// Adds the chapters that the book does not hold yet. Returns how many there were.
qsizetype appendNewChapters(Book &book, const QList<ChapterPtr> &page)
{
    QSet<qint64> held;
    for (const ChapterPtr &chapter : book.chapters)
        held.insert(chapter->oid.value_or(0));
    qsizetype added = 0;
    for (const ChapterPtr &chapter : page) {
        if (!chapter->oid || held.contains(*chapter->oid))
            continue;
        chapter->bid = book.bid;
        if (chapter->ext.isEmpty())
            chapter->ext = book.ext;
        held.insert(*chapter->oid);
        book.chapters.items().append(chapter);
        ++added;
    }
    return added;
}

void fetchContentServerPage(const BookPtr &book, BookProviders::ChapterPageHandler handler)
{
    const BookVolumeListRequest request{.bid = book->bookId(),
                                        .pi = QString::number(nextChapterPageNumber(*book)),
                                        .ps = QString::number(chapterPageSize)};
    NetworkService::getBookVolumeListWithRequestCompletionBlcok(
        request, [handler](const NetworkError &error, const ListResult<Chapter> &result) {
            if (error)
                handler(Failure{error.localizedDescription});
            else if (!result.isSucceed)
                handler(Failure{result.errorStr});
            else
                handler(result.resultModel);
        });
}

void loadUntil(const BookPtr &book, qsizetype count, ChapterListCompletion completion)
{
    if (book->chapters.size() > count) {
        if (completion)
            completion(book, {}, false);
        return;
    }
    loadChapterListCompletion(
        book, [count, completion](const BookPtr &book, const NetworkError &error, bool finished) {
            if (error || finished) {
                if (completion)
                    completion(book, error, finished);
                return;
            }
            loadUntil(book, count, completion);
        });
}

} // namespace

qsizetype nextChapterPageNumber(const Book &book)
{
    return book.chapters.size() / chapterPageSize + 1;
}

void loadChapterListCompletion(const BookPtr &book, ChapterListCompletion completion)
{
    const auto &pages = BookProviders::shared().nextChapterPage;
    const auto source = pages.find(book->bookSource);
    if (source == pages.end()) {
        if (completion)
            completion(book, errorOf(Failure{"无法获取章节列表"}), false);
        return;
    }
    source->second(book, [book, completion](Result<QList<ChapterPtr>> page) {
        if (!page) {
            if (completion)
                completion(book, errorOf(page.failure()), false);
            return;
        }
        const qsizetype added = appendNewChapters(*book, *page);
        if (added > 0 && !book->isTempBook)
            book->save();
        if (completion)
            completion(book, {}, added == 0 || page->size() < chapterPageSize);
    });
}

void loadChapterListWithGivenCountWithCompletion(const BookPtr &book, qsizetype count,
                                                 ChapterListCompletion completion)
{
    loadUntil(book, count, std::move(completion));
}

void checkAndUpdateChapters(const BookPtr &book, ChapterListCompletion completion)
{
    loadChapterListWithGivenCountWithCompletion(
        book, std::numeric_limits<qsizetype>::max() - 1,
        [completion](const BookPtr &book, const NetworkError &error, bool finished) {
            if (finished && book->vct > 0 && book->vct != book->chapters.size()) {
                LoggerManager::logBWithErrorCodeErrorBookMessage(
                    LogErrorCode::ChapterCountWrong, book.get(),
                    QString(book->vct < book->chapters.size() ? "vct比实际章节数少;vct:%1;实际:%2"
                                                              : "vct比实际章节数多;vct:%1;实际:%2")
                        .arg(book->vct)
                        .arg(book->chapters.size()));
            }
            if (completion)
                completion(book, error, finished);
        });
}

void registerContentServerChapterPages()
{
    BookProviders::shared().nextChapterPage[BookSource::ContentServer] = fetchContentServerPage;
}

} // namespace ql
