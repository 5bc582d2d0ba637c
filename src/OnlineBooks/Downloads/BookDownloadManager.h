#pragma once

#include "Foundation/Books/Book.h"
#include "Network/Http/RequestHandle.h"
#include "Network/NetworkError.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <deque>
#include <functional>

namespace ql {

/// The queue of chapter downloads, of which five run at a time. A chapter's file appears whole or
/// not at all. When the last of a batch has arrived it posts kBookDownloadFinishedNotification;
/// the first failure ends the batch with a toast. Main thread only.
class BookDownloadManager : public QObject
{
public:
    using Completion = std::function<void(const NetworkError &error)>;

    static constexpr qsizetype maxRunning = 5;

    static BookDownloadManager &instance();

    // Batches. Each loads as much of the chapter list as it needs, and works on the shelf's copy
    // of the book where there is one.

    /// Every chapter; a book that is one file goes to the FileDownloadManager.
    void downloadWholeReadBook(const BookPtr &book);
    /// The chapters that are free or obtained.
    void downloadAvaliableChaptersOfBook(const BookPtr &book);
    /// The first chapters, as many as a book without copyright permits.
    void downloadNoCopywriteBook(const BookPtr &book);
    /// The chapters with the numbers of these records.
    void downloadChaptersOfBook(const BookPtr &book, const QList<ChapterPtr> &records);

    /// One chapter that the reader needs, ahead of every batch. The completion may be empty.
    void downloadChapter(const ChapterPtr &chapter, Completion completion);

    /// Whoever waits for one of them gets TransportError::Cancelled.
    void deleteAllDownloadingChaptersOfBook(const Book &book);

private:
    using ChapterFilter = std::function<bool(qsizetype index, const Chapter &)>;

    struct Download
    {
        ChapterPtr chapter;
        QList<Completion> completions;
        /// The receiver of its answers while it runs.
        QObject *running = nullptr;
    };

    using QObject::QObject;

    void downloadBatch(const BookPtr &given, qsizetype listedCount, const ChapterFilter &isWanted);
    void queueBatch(const BookPtr &book, const ChapterFilter &isWanted);
    void startWaiting();
    /// Asks for the chapter's address and fetches its file from there, for as long as `running`
    /// lives.
    void baseDownloadChapterWithUrlStringCompletionBlock(const ChapterPtr &chapter,
                                                         QObject *running, Completion completion);
    void finish(const QString &id, const NetworkError &error);
    void countTowardsBatch(qint64 bookId, const QString &id, const NetworkError &error);

    /// By download id, waiting and running alike.
    QHash<QString, Download> m_downloads;
    /// May hold ids that have been started or dropped meanwhile.
    std::deque<QString> m_waiting;
    qsizetype m_runningCount = 0;
    /// For each book, the ids that its batch still lacks.
    QHash<qint64, QSet<QString>> m_batches;
};

} // namespace ql
