#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/FileDownloadInfo.h"

#include <QHash>
#include <QObject>

namespace ql {

struct NetworkError;

/// Downloads the books that are one file, five at a time, and posts their progress as
/// kFileDownloadProgressChangedNotification. A download is recorded for the user until its book
/// can be read. The finished book takes the place of the shelf's record, as an object of its own
/// format, and kBookAddedNotification tells of that. Main thread only.
class FileDownloadManager : public QObject
{
public:
    static FileDownloadManager &instance();

    /// Null when no such download is recorded.
    FileDownloadInfoPtr downloadInfoWithId(const QString &downloadId) const;

    /// The book is on the shelf and lists its file as its first chapter.
    void downloadBook(const BookPtr &book);
    /// Starts from their beginning the recorded downloads that do not run. Failures are silent.
    void startUnfinishedDownloads();
    void deleteDownloadOfBook(const Book &book);

private:
    struct Download
    {
        BookPtr book;
        FileDownloadInfoPtr info;
        bool reportsFailure = false;
        /// The receiver of its answers while it runs.
        QObject *running = nullptr;
    };

    using QObject::QObject;

    void enqueue(const BookPtr &book, bool reportsFailure);
    void startWaiting();
    void unpack(const QString &id);
    void putOnShelf(const QString &id, const BookPtr &unpacked);
    void fail(const QString &id, const NetworkError &error);
    Download take(const QString &id);

    QHash<QString, Download> m_downloads;
    QStringList m_waiting;
};

} // namespace ql
