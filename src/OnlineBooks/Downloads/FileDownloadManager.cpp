/*
 * Takes a one-file book from the queue through the address request and the file transfer to a
 * readable record on the shelf. enqueue enters it in m_downloads, m_waiting and the user's stored
 * records; startWaiting moves it into a free slot; unpack then ends in putOnShelf or fail. Both of
 * these remove the entry through take and call startWaiting again, so the next book moves up. A
 * running download owns a receiver object, and its answers are bound to that object's life. A
 * failure leaves the stored record in place, from which startUnfinishedDownloads can begin again.
 */
#include "OnlineBooks/Downloads/FileDownloadManager.h"

#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/BookRecord.h"
#include "Network/Downloads/FileDownloader.h"
#include "Network/NetworkService.h"
#include "OnlineBooks/ChapterList.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>

namespace ql {

namespace {

const QString downloadsKey = QStringLiteral("kDownloadBookInfoCacheKey");
constexpr qsizetype maxRunning = 5;

using Records = QList<FileDownloadInfoPtr>;

Records storedRecords()
{
    return CacheManager::userValue<Records>(downloadsKey);
}

FileDownloadInfoPtr storedRecord(const QString &id)
{
    for (const FileDownloadInfoPtr &info : storedRecords()) {
        if (info->downloadId == id)
            return info;
    }
    return nullptr;
}

/// Null removes the record.
void storeRecord(const QString &id, const FileDownloadInfoPtr &info)
{
    // Works on a copy of the whole list and writes it back. Removing the id first keeps one record
    // for each id, even when the same download is stored again.
    Records records = storedRecords();
    records.removeIf([&id](const FileDownloadInfoPtr &other) { return other->downloadId == id; });
    if (info)
        records.append(info);
    CacheManager::cacheObjectIntoUserTableForKey(records, downloadsKey);
}

void postProgress(const FileDownloadInfoPtr &info)
{
    NotificationCenter::post(kFileDownloadProgressChangedNotification,
                             {{"result", QVariant::fromValue(info)}});
}

/// The book as the application reads its format, with the store's identity and the reader's
/// place in it.
BookPtr asFileBook(const Book &online, const BookPtr &unpacked)
{
    unpacked->bid = online.bid;
    unpacked->bookName = online.bookName;
    unpacked->au = online.au;
    unpacked->sm = online.sm;
    unpacked->coverImageUrl = online.coverImageUrl;
    // Also makes startUnfinishedDownloads pass over this book should a record of its download
    // still exist.
    unpacked->isLocalFile = true;
    unpacked->iswr = online.iswr;
    unpacked->addToShelfDate =
        online.addToShelfDate.isValid() ? online.addToShelfDate : QDateTime::currentDateTime();
    unpacked->groupName = online.groupName;
    return unpacked;
}

} // namespace

// Created on first use as a child of qApp, which deletes it, so call this only while the
// application object lives.
FileDownloadManager &FileDownloadManager::instance()
{
    static FileDownloadManager *const manager = new FileDownloadManager(qApp);
    return *manager;
}

FileDownloadInfoPtr FileDownloadManager::downloadInfoWithId(const QString &downloadId) const
{
    // The live entry goes first, since progress changes its info without storing the record again.
    if (const auto running = m_downloads.find(downloadId); running != m_downloads.end())
        return running->info;
    return storedRecord(downloadId);
}

void FileDownloadManager::downloadBook(const BookPtr &book)
{
    enqueue(book, true);
}

void FileDownloadManager::startUnfinishedDownloads()
{
    // The loop runs over its own copy of the list, so enqueue may rewrite the stored records
    // meanwhile.
    for (const FileDownloadInfoPtr &record : storedRecords()) {
        const QString &id = record->downloadId;
        // The part of the id before the first underscore is the book's id: "12_34" gives "12". A
        // book that is no longer cached, or is already a local file, is passed over.
        const BookPtr book = QLUserCacheManager::cachedBookWithBookId(id.section('_', 0, 0));
        if (book && !book->isLocalFile && !m_downloads.contains(id))
            enqueue(book, false);
    }
}

void FileDownloadManager::deleteDownloadOfBook(const Book &book)
{
    const ChapterPtr file = book.chapters.value(0);
    if (!file)
        return;
    // The id comes from the first chapter, so a book whose list is empty returns above with
    // nothing deleted.
    const QString id = file->downloadId();
    take(id);
    storeRecord(id, nullptr);
}

void FileDownloadManager::enqueue(const BookPtr &book, bool reportsFailure)
{
    const ChapterPtr file = book->chapters.value(0);
    if (!file) {
        // The file's address is asked for by the ids of the first chapter, so a book without
        // chapters has its list loaded first. The answer calls enqueue again only with a list that
        // is not empty, so this cannot go round endlessly.
        loadChapterListCompletion(
            book, whileAlive(this, [this, reportsFailure](const BookPtr &book,
                                                          const NetworkError &error, bool) {
                if (!error && !book->chapters.isEmpty())
                    enqueue(book, reportsFailure);
                else if (reportsFailure)
                    ViewUtils::showErrorTip(error);
            }));
        return;
    }
    const QString id = file->downloadId();
    if (m_downloads.contains(id))
        return;
    auto info = std::make_shared<FileDownloadInfo>();
    info->downloadId = id;
    // Entry, record and queue place are set before progress is posted, so a listener that calls
    // downloadInfoWithId finds the download.
    m_downloads.insert(id, {book, info, reportsFailure});
    storeRecord(id, info);
    m_waiting.append(id);
    postProgress(info);
    startWaiting();
}

void FileDownloadManager::startWaiting()
{
    // The slots in use are counted afresh from the entries that have a receiver, so no separate
    // counter has to be kept in step.
    qsizetype running = 0;
    for (const Download &download : std::as_const(m_downloads))
        running += download.running != nullptr;
    while (running < maxRunning && !m_waiting.isEmpty()) {
        const QString id = m_waiting.takeFirst();
        const auto found = m_downloads.find(id);
        if (found == m_downloads.end())
            continue;
        // The request and the transfer both hang on this object. take deletes it, which cuts off
        // the answers of a download that was deleted or has ended.
        auto *receiver = new QObject(this);
        found->running = receiver;
        ++running;
        const ChapterPtr file = found->book->chapters.value(0);
        const FileDownloadInfoPtr info = found->info;
        NetworkService::getChapterAddressWithRequestCompletionBlock(
            {.bid = QString::number(file->bid.value_or(0)),
             .vid = QString::number(file->vid.value_or(0))},
            whileAlive(receiver, [this, id, file, info, receiver](const NetworkError &error,
                                                                  const TextResult &result) {
                // An answer that succeeded but carries no address counts as a failure too.
                if (error || !result.isSucceed || result.resultModel.isEmpty()) {
                    fail(id, error ? error
                                   : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                       result, "下载地址获取失败"));
                    return;
                }
                FileDownloader::start({.url = QUrl(result.resultModel),
                                       .destination = file->chapterFilePath(),
                                       .onProgress =
                                           [info](qint64 received, qint64 total) {
                                               // Without a known total there is no rate to work
                                               // out, so the last one stands.
                                               if (total <= 0)
                                                   return;
                                               // Stops at 0.99 because unpacking is still to come,
                                               // and putOnShelf alone sets 1. 500 of 1000 bytes
                                               // give 0.5, and 1000 of 1000 give 0.99.
                                               info->percentRate =
                                                   std::min(0.99, double(received) / total);
                                               postProgress(info);
                                           }},
                                      receiver, [this, id](const NetworkError &error) {
                                          if (error)
                                              fail(id, error);
                                          else
                                              unpack(id);
                                      });
            }));
    }
}

void FileDownloadManager::unpack(const QString &id)
{
    // The entry may have been taken while the receiver still awaited its deletion.
    const auto found = m_downloads.find(id);
    if (found == m_downloads.end())
        return;
    const ChapterPtr file = found->book->chapters.value(0);
    const Result<BookPtr> unpacked = makeBookRecord(file->chapterFilePath(), LocalBookType::Epub);
    if (!unpacked) {
        // The broken file is removed so that it does not stay at the chapter's path as if it had
        // arrived whole.
        QFile::remove(file->chapterFilePath());
        fail(id, PXNetworkError::errorWithErrorCodeWithErrorMessage(0, "文件已损坏，请重新下载"));
        return;
    }
    putOnShelf(id, *unpacked);
}

void FileDownloadManager::putOnShelf(const QString &id, const BookPtr &unpacked)
{
    Download download = take(id);
    const BookPtr book = asFileBook(*download.book, unpacked);
    // The book is cached before its record goes. If the application ends between the two, the
    // record is left over rather than the book lost.
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    storeRecord(id, nullptr);
    download.info->percentRate = 1;
    postProgress(download.info);
    NotificationCenter::post(kBookAddedNotification,
                             {{kBookAddedNotificationUserInfoKeyBookName, book->bookName}});
    startWaiting();
}

void FileDownloadManager::fail(const QString &id, const NetworkError &error)
{
    // The stored record is deliberately not touched here. An id without an entry yields an empty
    // Download, hence the test of info below.
    const Download download = take(id);
    if (download.info)
        postProgress(download.info);
    if (download.reportsFailure)
        ViewUtils::showErrorTip(error);
    startWaiting();
}

// Removes every trace of a download from memory but not its stored record, which is the caller's
// matter. An unknown id returns a default entry with null info and reportsFailure false.
FileDownloadManager::Download FileDownloadManager::take(const QString &id)
{
    Download download = m_downloads.take(id);
    m_waiting.removeAll(id);
    // Deleted later, not at once: fail and putOnShelf can be reached from a callback bound to this
    // very object, and they still use the id that the callback holds.
    if (download.running)
        download.running->deleteLater();
    return download;
}

} // namespace ql
