/*
 * Downloads the chapters of online books, a limited number at a time. `m_downloads` holds one
 * entry for each chapter under way or waiting, `m_waiting` the order of starts, and `m_batches`
 * the chapters each book still waits for. Requests enter through queueBatch or downloadChapter;
 * startWaiting fills the free places, and finish removes an entry, calls its completions, counts
 * it towards its batch and starts the next. A batch ends with a notification when its last chapter
 * is in, or with its first failure.
 */
#include "OnlineBooks/Downloads/BookDownloadManager.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/SecretMasking.h"
#include "Foundation/Text/TextDecoding.h"
#include "Network/Downloads/FileDownloader.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/ChapterList.h"
#include "OnlineBooks/Downloads/FileDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>

namespace ql {

namespace {

// Work goes to the cached copy where there is one, so that download marks and newly listed
// chapters land on the book the shelf shows.
BookPtr shelfCopyOr(const BookPtr &book)
{
    const BookPtr shelved = QLUserCacheManager::cachedBookWithBookId(book->bookId());
    return shelved ? shelved : book;
}

/// Chapters come over the web only; an address of another kind is as good as none.
bool isDownloadAddress(const QUrl &address)
{
    return address.isValid() && (address.scheme() == "http" || address.scheme() == "https")
           && !address.host().isEmpty();
}

/// A text chapter must read as text in one of the encodings that a server may send, or it is not
/// obtained: noise kept as the chapter would show as garbage, offline too.
std::function<NetworkError(const QByteArray &)> contentCheckOf(const Chapter &chapter)
{
    // An empty function means no check, so chapters of other kinds are accepted as they come.
    if (chapter.ext.compare("txt", Qt::CaseInsensitive) != 0)
        return {};
    return [](const QByteArray &body) {
        // Null stands for text that could not be decoded; a text that is merely empty passes this
        // check.
        return decodeTextStrictly(body).isNull()
                   ? NetworkError::transport(TransportError::UnusableContent, "章节内容不是文本")
                   : NetworkError();
    };
}

/// Recorded without the book, as the address tells it.
void logChapterFailure(const QString &message)
{
    LoggerManager::logBWithErrorCodeErrorBookMessage(LogErrorCode::ChapterEmpty, nullptr, message);
}

} // namespace

BookDownloadManager &BookDownloadManager::instance()
{
    // Created at the first call and owned by the application object, which must therefore exist by
    // then.
    static BookDownloadManager *const manager = new BookDownloadManager(qApp);
    return *manager;
}

void BookDownloadManager::downloadWholeReadBook(const BookPtr &book)
{
    // A whole-file book has no chapters to queue and goes to the other manager.
    if (isWholeFileBook(*book)) {
        FileDownloadManager::instance().downloadBook(shelfCopyOr(book));
        return;
    }
    // With 0 the list is fetched only if the book holds no chapter yet.
    downloadBatch(book, 0, [](qsizetype, const Chapter &) { return true; });
}

void BookDownloadManager::downloadAvaliableChaptersOfBook(const BookPtr &book)
{
    // No list grows beyond this count, so pages are fetched until the source reports the end. One
    // is subtracted because the loader looks for more than `count` chapters.
    downloadBatch(
        book, std::numeric_limits<qsizetype>::max() - 1,
        [book](qsizetype, const Chapter &chapter) { return isFreeToDownload(*book, chapter); });
}

void BookDownloadManager::downloadNoCopywriteBook(const BookPtr &book)
{
    // With 20 permitted, the list is loaded until it holds more than 19 chapters, and the indexes
    // 0 to 19 are queued. With 0 the count is -1, which even an empty list exceeds, so nothing is
    // fetched and no chapter is wanted.
    const qsizetype permitted = shelfCopyOr(book)->noCopyrightDownloadCount();
    downloadBatch(book, permitted - 1,
                  [permitted](qsizetype index, const Chapter &) { return index < permitted; });
}

void BookDownloadManager::downloadChaptersOfBook(const BookPtr &book,
                                                 const QList<ChapterPtr> &records)
{
    // The records may be other objects than the book's own chapters, so they are matched by
    // number. No page is loaded here: a record that the book does not list is passed over.
    QSet<qint64> numbers;
    for (const ChapterPtr &record : records)
        numbers.insert(record->oid.value_or(0));
    queueBatch(shelfCopyOr(book), [numbers](qsizetype, const Chapter &chapter) {
        return numbers.contains(chapter.oid.value_or(0));
    });
}

void BookDownloadManager::downloadChapter(const ChapterPtr &chapter, Completion completion)
{
    const QString id = chapter->downloadId();
    // Creates the entry or joins the one that exists. A chapter already under way is not fetched
    // twice; the new completion is called with the others.
    Download &download = m_downloads[id];
    if (!download.chapter)
        download.chapter = chapter;
    if (completion)
        download.completions.append(std::move(completion));
    // A single chapter goes ahead of the batches. If it was waiting already, its id is now queued
    // twice, and startWaiting skips the second one.
    if (!download.running)
        m_waiting.push_front(id);
    startWaiting();
}

void BookDownloadManager::deleteAllDownloadingChaptersOfBook(const Book &book)
{
    // Removed before the downloads are cancelled, so that the cancellations do not count as a
    // failed batch.
    m_batches.remove(book.bid.value_or(0));
    // The keys are copied because finish erases entries during the loop.
    const QStringList ids = m_downloads.keys();
    for (const QString &id : ids) {
        if (m_downloads[id].chapter->bid == book.bid)
            finish(id, NetworkError::transport(TransportError::Cancelled));
    }
}

void BookDownloadManager::downloadBatch(const BookPtr &given, qsizetype listedCount,
                                        const ChapterFilter &isWanted)
{
    const BookPtr book = shelfCopyOr(given);
    loadChapterListWithGivenCountWithCompletion(
        book, listedCount, [this, isWanted](const BookPtr &book, const NetworkError &error, bool) {
            // An error matters only if there is nothing to queue. Otherwise the chapters that are
            // already listed are downloaded.
            if (error && book->chapters.isEmpty()) {
                ViewUtils::showErrorTip(error);
                return;
            }
            queueBatch(book, isWanted);
        });
}

void BookDownloadManager::queueBatch(const BookPtr &book, const ChapterFilter &isWanted)
{
    const qint64 bookId = book->bid.value_or(0);
    // A second request for the same book adds to the batch under way, and one notification then
    // covers both.
    QSet<QString> &batch = m_batches[bookId];
    for (qsizetype i = 0; i < book->chapters.size(); ++i) {
        if (!isWanted(i, *book->chapters.value(i)))
            continue;
        // A snapshot that a worker reads may share the chapter, which a change copies.
        if (!book->chapters.value(i)->needToDownload)
            book->editChapter(i).needToDownload = true;
        // Read again after the edit, which may have put a copy in the chapter's place.
        const ChapterPtr chapter = book->chapters.value(i);
        if (chapter->isDownloaded())
            continue;
        const QString id = chapter->downloadId();
        batch.insert(id);
        // A chapter that is already waiting or running still belongs to the batch, but is not
        // queued again.
        if (!m_downloads.contains(id)) {
            m_downloads[id].chapter = chapter;
            m_waiting.push_back(id);
        }
    }
    // Keeps the marks set above, and is done even if no chapter has to be fetched.
    if (!book->isTempBook)
        book->save();
    // Everything wanted is on disk already, or nothing was wanted. Whoever waits for the
    // notification must still get it, and the empty entry created above has to go.
    if (batch.isEmpty()) {
        m_batches.remove(bookId);
        NotificationCenter::post(kBookDownloadFinishedNotification, {{"bookId", book->bookId()}});
        return;
    }
    startWaiting();
}

void BookDownloadManager::startWaiting()
{
    while (m_runningCount < maxRunning && !m_waiting.empty()) {
        const QString id = m_waiting.front();
        m_waiting.pop_front();
        const auto found = m_downloads.find(id);
        // Ids are not taken out of the queue when their download ends or is dropped, so an id may
        // be stale or a duplicate. Skipping it here uses up no place.
        if (found == m_downloads.end() || found->running)
            continue;

        // This object stands for one attempt: the request and the file download are bound to it,
        // and finish deletes it. It is set and counted before the start, so that even an immediate
        // answer finds a consistent state.
        auto *running = new QObject(this);
        found->running = running;
        ++m_runningCount;
        const ChapterPtr chapter = found->chapter;
        baseDownloadChapterWithUrlStringCompletionBlock(
            chapter, running, [this, id](const NetworkError &error) { finish(id, error); });
    }
}

// Works in two steps: the server is asked for the chapter's address, then the file is fetched from
// there to the chapter's path. Each way out calls the completion once, since a missing call would
// occupy a place for good.
void BookDownloadManager::baseDownloadChapterWithUrlStringCompletionBlock(const ChapterPtr &chapter,
                                                                          QObject *running,
                                                                          Completion completion)
{
    const ChapterAddressRequest request{.bid = QString::number(chapter->bid.value_or(0)),
                                        .vid = QString::number(chapter->vid.value_or(0))};
    NetworkService::getChapterAddressWithRequestCompletionBlock(
        request, whileAlive(running, [chapter, running, completion](const NetworkError &error,
                                                                    const TextResult &result) {
            if (error || !result.isSucceed) {
                logChapterFailure("章节下载地址获取失败;url:" + result.requestUrl);
                completion(error ? error
                                 : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                     result, "章节下载地址获取失败"));
                return;
            }
            // Strict mode rejects a malformed address, where the default mode would try to repair
            // it.
            const QUrl address(result.resultModel, QUrl::StrictMode);
            if (result.resultModel.isEmpty() || !isDownloadAddress(address)) {
                logChapterFailure("章节下载地址为空;url:" + result.requestUrl);
                completion(NetworkError::transport(TransportError::BadAddress, "章节下载地址为空"));
                return;
            }
            const FileDownloader::Download download{.url = address,
                                                    .destination = chapter->chapterFilePath(),
                                                    .check = contentCheckOf(*chapter)};
            FileDownloader::start(
                download, running, [address, completion](const NetworkError &error) {
                    // These two mean that the server delivered something useless, so they are
                    // logged. Other errors are just passed on.
                    if (error.is(TransportError::EmptyFile))
                        logChapterFailure("本章节无内容;url:" + maskSecrets(address.toString()));
                    else if (error.is(TransportError::UnusableContent))
                        logChapterFailure("章节内容无法解码;url:"
                                          + maskSecrets(address.toString()));
                    completion(error);
                });
        }));
}

void BookDownloadManager::finish(const QString &id, const NetworkError &error)
{
    const auto found = m_downloads.find(id);
    // The download was finished or cancelled before; a late answer must not lower the running
    // count twice.
    if (found == m_downloads.end())
        return;
    // The entry is taken out before the completions run. One of them may ask for the same chapter
    // again and then gets a new entry instead of joining this ended one.
    Download download = std::move(*found);
    m_downloads.erase(found);
    // A download that was still waiting has no such object and took no place. The deletion is
    // deferred because this call may come from a callback bound to the object.
    if (download.running) {
        download.running->deleteLater();
        --m_runningCount;
    }
    for (const Completion &completion : download.completions)
        completion(error);
    countTowardsBatch(download.chapter->bid.value_or(0), id, error);
    // Comes last, so that chapters dropped with a failed batch are not started in the freed place.
    startWaiting();
}

void BookDownloadManager::countTowardsBatch(qint64 bookId, const QString &id,
                                            const NetworkError &error)
{
    const auto batch = m_batches.find(bookId);
    // A chapter fetched on its own belongs to no batch and ends here. remove() both tests for the
    // id and strikes it off.
    if (batch == m_batches.end() || !batch->remove(id))
        return;
    if (error) {
        // The first failure ends the batch, and what it still waits for is dropped.
        const QSet<QString> rest = *batch;
        m_batches.erase(batch);
        // Chapters already running go on, and so do those with a completion, since somebody waits
        // for them. If the first of five fails while two run and one has a completion, just the
        // fifth is dropped.
        for (const QString &other : rest) {
            const auto download = m_downloads.find(other);
            if (download != m_downloads.end() && !download->running
                && download->completions.isEmpty())
                m_downloads.erase(download);
        }
        // A full or read-only disk is no matter of trying later, so it says what is wrong.
        if (error.is(TransportError::WriteFailed))
            ViewUtils::showToast(error.localizedDescription);
        else if (!error.is(TransportError::Cancelled))
            ViewUtils::showToast("章节下载失败，请稍后重试");
        return;
    }
    // Reached on success only. While ids remain, the batch goes on waiting.
    if (batch->isEmpty()) {
        m_batches.erase(batch);
        NotificationCenter::post(kBookDownloadFinishedNotification,
                                 {{"bookId", QString::number(bookId)}});
    }
}

} // namespace ql
