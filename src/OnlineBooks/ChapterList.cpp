/*
 * Fetches an online book's chapter list page by page and merges each page into the book. One step,
 * fetchNextPage, works out the page from the number of chapters held, asks the provider registered
 * for the book's source, appends what is new and saves. The public loads differ in when they stop:
 * after one page, once enough chapters are held, or at the end of the list. A full update also
 * compares the counts and logs a mismatch.
 */
#include "OnlineBooks/ChapterList.h"

#include "Foundation/Books/BookProviders.h"
#include "Foundation/Log/LoggerManager.h"
#include "Network/NetworkService.h"

#include <QSet>

namespace ql {

namespace {

// Shared by the failures of fetchNextPage; the message tells them apart.
constexpr qint64 chapterListFailed = 10001;

NetworkError errorOf(const Failure &failure)
{
    return PXNetworkError::errorWithErrorCodeWithErrorMessage(chapterListFailed, failure.message);
}

/// Adds the chapters that the book does not hold yet. Returns how many there were.
qsizetype appendNewChapters(Book &book, const QList<ChapterPtr> &page)
{
    // Chapters are matched by `oid`. Pages do overlap with what is held: a book with 700 chapters
    // fetches the second page again, and two loads under way may bring the same one.
    QSet<qint64> held;
    for (const ChapterPtr &chapter : book.chapters)
        held.insert(chapter->oid.value_or(0));
    qsizetype added = 0;
    for (const ChapterPtr &chapter : page) {
        if (!chapter->oid || held.contains(*chapter->oid))
            continue;
        // Adding the number at once also drops a chapter that occurs twice within the page.
        held.insert(*chapter->oid);
        book.chapters.items().append(chapter);
        Chapter &own = book.editChapter(book.chapters.size() - 1);
        own.bid = book.bid;
        // The extension later decides whether a downloaded chapter is checked as text, so a
        // chapter without one takes the book's.
        if (own.ext.isEmpty())
            own.ext = book.ext;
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
        request, [handler](const NetworkError &error, const ListResult<const Chapter> &result) {
            if (error)
                handler(Failure{error.localizedDescription});
            else if (!result.isSucceed)
                handler(Failure{result.errorStr});
            else
                handler(result.resultModel);
        });
}

/// What one page of the list told.
struct PageOutcome
{
    NetworkError error;
    bool isListComplete = false;
    /// How many chapters the source lists, known once a page comes back short.
    std::optional<qsizetype> listedCount;
};

void fetchNextPage(const BookPtr &book, std::function<void(const PageOutcome &)> done)
{
    const auto &pages = BookProviders::shared().nextChapterPage;
    const auto source = pages.find(book->bookSource);
    // A source with no registered provider is answered before this function returns.
    if (source == pages.end()) {
        done({.error = errorOf(Failure{"无法获取章节列表"})});
        return;
    }
    // Taken before the request, as another load may lengthen the list while this one waits, and
    // the count below would then rest on the wrong page.
    const qsizetype pageNumber = nextChapterPageNumber(*book);
    source->second(book, [book, pageNumber, done](Result<QList<ChapterPtr>> page) {
        if (!page) {
            done({.error = errorOf(page.failure())});
            return;
        }
        const qsizetype added = appendNewChapters(*book, *page);
        if (added > 0 && !book->isTempBook)
            book->save();
        // A page that brings nothing new also ends the list, even a full one; the page number
        // would not move and the same page would be fetched forever. The count comes from the
        // short page: page 3 with 120 chapters gives 2 * 500 + 120 = 1120. A list of exactly 1000
        // ends with an empty third page.
        const bool isShort = page->size() < chapterPageSize;
        done({.isListComplete = added == 0 || isShort,
              .listedCount = isShort
                                 ? std::optional((pageNumber - 1) * chapterPageSize + page->size())
                                 : std::nullopt});
    });
}

void loadUntil(const BookPtr &book, qsizetype count, ChapterListCompletion completion)
{
    // The test is "more than", so `count` works as an index that must exist: 0 asks for at least
    // one chapter. `finished` is false here because nothing was asked of the source.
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
            // Each further round has added at least one chapter, as a page without new ones
            // reports `finished`. So the rounds come to an end.
            loadUntil(book, count, completion);
        });
}

/// Logs a list held here that does not agree with the source, once the whole list is in.
void checkChapterCounts(const Book &book, std::optional<qsizetype> listedCount)
{
    const qsizetype held = book.chapters.size();
    if (listedCount && held > *listedCount) {
        LoggerManager::logBWithErrorCodeErrorBookMessage(
            LogErrorCode::MoreChaptersCachedThanOnline, &book,
            QString("缓存章节数比服务器数据库多;缓存章节数:%1").arg(held));
    }
    // A `vct` of 0 or less is taken as unknown and not compared.
    if (book.vct <= 0 || book.vct == held)
        return;
    const QString format = book.vct < held
                               ? "vct比实际章节数少;vct:%1;实际:%2;cprs:%3;thirdsource:%4"
                               : "vct比实际章节数多;vct:%1;实际:%2;cprs:%3;thirdsource:%4";
    LoggerManager::logBWithErrorCodeErrorBookMessage(
        LogErrorCode::ChapterCountWrong, &book,
        format.arg(book.vct).arg(held).arg(int(book.cprs())).arg(int(book.bookSource)));
}

void updateUntilComplete(const BookPtr &book, ChapterListCompletion completion)
{
    fetchNextPage(book, [book, completion](const PageOutcome &outcome) {
        if (!outcome.error && !outcome.isListComplete) {
            updateUntilComplete(book, completion);
            return;
        }
        // Counts are compared after a clean end only; a list cut off by an error would look too
        // short.
        if (!outcome.error)
            checkChapterCounts(*book, outcome.listedCount);
        if (completion)
            completion(book, outcome.error, outcome.isListComplete);
    });
}

} // namespace

qsizetype nextChapterPageNumber(const Book &book)
{
    // Integer division makes 0 to 499 chapters give page 1, and 500 give page 2. A page held in
    // part is asked for again in full.
    return book.chapters.size() / chapterPageSize + 1;
}

void loadChapterListCompletion(const BookPtr &book, ChapterListCompletion completion)
{
    fetchNextPage(book, [book, completion](const PageOutcome &outcome) {
        if (completion)
            completion(book, outcome.error, outcome.isListComplete);
    });
}

void loadChapterListWithGivenCountWithCompletion(const BookPtr &book, qsizetype count,
                                                 ChapterListCompletion completion)
{
    loadUntil(book, count, std::move(completion));
}

void checkAndUpdateChapters(const BookPtr &book, ChapterListCompletion completion)
{
    updateUntilComplete(book, std::move(completion));
}

void registerContentServerChapterPages()
{
    // Has to run before the first load of a content server book, which otherwise ends in an error.
    // A second call just sets the same entry again.
    BookProviders::shared().nextChapterPage[BookSourceType::ContentServer] = fetchContentServerPage;
}

} // namespace ql
