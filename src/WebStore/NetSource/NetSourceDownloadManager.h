#pragma once

#include "Network/Http/RequestHandle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Result.h"
#include "WebStore/NetSource/NetSourceDownloadItem.h"

#include <QHash>
#include <QObject>
#include <QTimer>

namespace ql {

struct NetworkError;

/// After each progress step of a download; userInfo holds the item.
inline constexpr NotificationName
    kNetSourceDownloadReceiveDataNotification("kNetSourceDownloadReceiveDataNotification");
inline constexpr QLatin1String kNetSourceDownloadReceiveDataNotificationKeyItem(
    "kNetSourceDownloadReceiveDataNotificationKeyItem");

/// A download has finished (state 3) or failed (state 4); userInfo holds the item.
inline constexpr NotificationName
    kNetSourceDownloadFinishNotification("kNetSourceDownloadFinishNotification");
inline constexpr QLatin1String
    kNetSourceDownloadFinishNotificationKeyItem("kNetSourceDownloadFinishNotificationKeyItem");

/// The items in a notification's userInfo.
NetSourceDownloadItemPtr itemOfNotification(const Notification &notification);

/// Puts a finished download's file on the shelf, for the download centre and the progress sheet
/// alike: an archive is unpacked now and its members imported, any other file goes to the import.
/// `added` says, on the main thread and while `receiver` lives, whether the file was taken; an
/// archive that cannot be unpacked, or holds a member that would land outside its folder, is not,
/// and stays where it is. The failure's message is for the user.
void addDownloadedFileToShelf(const NetSourceDownloadItemPtr &item, const QObject *receiver,
                              std::function<void(const Status &added)> added);

/// Runs the net-source downloads of the signed-in user and keeps their two lists, unfinished and
/// finished, in that user's table. Nothing runs beyond the process: at quit and at the next start
/// every unfinished download is paused with its partial file, and the user starts it again, which
/// goes on from where it stopped. Progress is stored at most once a second. Main thread only.
class NetSourceDownloadManager : public QObject
{
public:
    static NetSourceDownloadManager *shareManager();

    /// At launch: a download that was running when the last process ended has no task now, and
    /// shows as interrupted.
    void reopenLastSession();

    /// True when the download began; false, with nothing stored, for an address that is not
    /// http(s) or an item without a usable name.
    bool startDownloadItem(const NetSourceDownloadItemPtr &item);
    /// Pauses a running item, keeping what has arrived.
    void stopDownloadItem(const NetSourceDownloadItemPtr &item);
    /// False only when no download could begin, which fails the item.
    bool resumeDownloadItem(const NetSourceDownloadItemPtr &item);

    enum class FileRemoval { Now, AfterImport };
    /// Forgets the item, deleting its file or its partial data. A finished file handed to the
    /// import is deleted only once the import is done with it.
    void removeDownloadItem(const NetSourceDownloadItemPtr &item,
                            FileRemoval removal = FileRemoval::Now);

    /// Whether a finished item's file is still in the folder: it may have gone by hand, or with the
    /// book it was put on the shelf as.
    static bool isFileThere(const NetSourceDownloadItemPtr &item);
    /// Gives way to a new download of a finished item's address, for a file that is no longer
    /// there. The new item, or null when none could begin.
    NetSourceDownloadItemPtr downloadAgain(const NetSourceDownloadItemPtr &item);

    /// At quit: every unfinished item becomes interrupted, its partial file kept.
    void saveDownloadingsWhenTerminate();

    const QList<NetSourceDownloadItemPtr> &allDownloadingItems() const
    {
        return m_downloadingItems;
    }
    const QList<NetSourceDownloadItemPtr> &allDownloadedItems() const { return m_downloadedItems; }

    NetSourceDownloadItemPtr netSourceDownloadItemWithIdentifier(const QString &identifier) const;
    bool isRunning(const NetSourceDownloadItemPtr &item) const;

    /// Repairs the partial path in an item's resume data after the home folder was renamed. True
    /// when nothing needed repair or the repair was written.
    bool resetSessionTaskTmpFilePathWithItem(const NetSourceDownloadItemPtr &item);

    /// The name under which a finished file is kept: `name.ext`, else `name1.ext`, `name2.ext`…,
    /// the first that no file below the folder has. A name too long for the disk is cut short.
    /// Any thread.
    static QString freeFileName(const QString &folder, const QString &name,
                                const QString &extension);

private:
    NetSourceDownloadManager();

    void loadListsOfCurrentUser();
    void handleUserChange();

    void saveItem(const NetSourceDownloadItemPtr &item);
    void storeDownloading();
    void storeFinished();
    void markItemToFinish(const NetSourceDownloadItemPtr &item);
    void markItemToFailed(const NetSourceDownloadItemPtr &item);

    /// A fresh identifier that no item has.
    QString uniqueIdentifier() const;

    bool runTask(const NetSourceDownloadItemPtr &item);
    void cancelTask(const QString &identifier);
    // What a running download reports.
    void URLSessionDownloadTaskDidWriteDataTotalBytesWrittenTotalBytesExpectedToWrite(
        const NetSourceDownloadItemPtr &item, qint64 received, qint64 total);
    void URLSessionDownloadTaskDidFinishDownloadingToURL(const NetSourceDownloadItemPtr &item,
                                                         const QString &path);
    void URLSessionTaskDidCompleteWithError(const NetSourceDownloadItemPtr &item,
                                            const NetworkError &error);
    void postFinish(const NetSourceDownloadItemPtr &item);
    void writeResumeData(const NetSourceDownloadItemPtr &item, const QByteArray &validator);
    void deleteResumeData(const NetSourceDownloadItemPtr &item);

    /// Whose lists these are.
    QString m_owner;
    QList<NetSourceDownloadItemPtr> m_downloadingItems;
    QList<NetSourceDownloadItemPtr> m_downloadedItems;
    /// The running downloads, by their items' identifiers.
    QHash<QString, RequestHandle> m_sessionTasks;
    QTimer m_progressSave;
};

} // namespace ql
