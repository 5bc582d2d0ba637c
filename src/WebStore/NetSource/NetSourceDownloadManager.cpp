/*
 * Moves each download between two lists, unfinished and finished, and stores a list whenever an
 * item in it changes state. Starting or resuming saves the item first and then runs a task, whose
 * callbacks report progress, the validator and the end. Those callbacks act on an item only while
 * it is in the unfinished list, so taking it out is enough to silence a late report. A small JSON
 * file per identifier links the partial file to its validator, which lets a paused download go on.
 * Failed items stay in the unfinished list, but without their partial data.
 */
#include "WebStore/NetSource/NetSourceDownloadManager.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Files/FileDefine.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Network/Addresses.h"
#include "Network/Downloads/ResumableDownload.h"
#include "Platform/Core/Home.h"
#include "Platform/Services/Analytics.h"
#include "WebStore/NetSource/NetSourceDownloadCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ql {

namespace {

/// Progress is stored at most this often; state changes at once.
constexpr std::chrono::seconds progressSaveInterval(1);

// The entries of our resume data, a small JSON file beside the partial download.
constexpr QLatin1String resumeLocalPathKey("localPath");
constexpr QLatin1String resumeValidatorKey("validator");

// Empty when nobody is signed in, which then serves as the key of the lists.
QString currentAccountKey()
{
    const UserPtr user = UserManager2::cachedUser();
    return user ? user->unId : QString();
}

QString folder()
{
    return FileDefine::quillaneNetSourceFileDirectory();
}

QJsonObject readResumeData(const QString &path)
{
    // A missing, unreadable or malformed file gives an empty object, which callers treat as having
    // no resume data.
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool writeAtomically(const QString &path, const QByteArray &data)
{
    // QSaveFile replaces the old file only in commit(), so a short write or a failed commit leaves
    // the earlier content in place.
    QSaveFile file(path);
    return file.open(QFile::WriteOnly) && file.write(data) == data.size() && file.commit();
}

/// The partial file that resume data names, when it lies in the net-source folder.
QString partialPathOf(const QJsonObject &resumeData)
{
    // The path is cleaned before the test, so that ".." parts cannot make a place outside the
    // folder look as if it were inside.
    const QString path = QDir::cleanPath(resumeData.value(resumeLocalPathKey).toString());
    return isInsideFolder(path, folder()) ? path : QString();
}

void removeInsideFolder(const QString &path)
{
    if (!path.isEmpty() && isInsideFolder(path, folder()))
        QFile::remove(path);
}

} // namespace

NetSourceDownloadItemPtr itemOfNotification(const Notification &notification)
{
    // Found by its type and not by its key, so one function serves both the progress and the
    // finish notification. Null when no value holds an item.
    for (const QVariant &value : notification.userInfo) {
        if (value.canConvert<NetSourceDownloadItemPtr>())
            return value.value<NetSourceDownloadItemPtr>();
    }
    return nullptr;
}

void addDownloadedFileToShelf(const NetSourceDownloadItemPtr &item, const QObject *receiver,
                              std::function<void(const Status &added)> added)
{
    const QString path = item->filePath();
    // Only the archive branch waits for a result. For any other file `added` is called before this
    // function returns, and its success means that the file was handed over, not that the import
    // has ended.
    if (LNFileManager::isSupportedCompressedFormatWithFilePath(path)) {
        LNFileManager::defaultManager().unZipFileWithFilePathWithBlock(
            path, whileAlive(receiver, std::move(added)));
        return;
    }
    Analytics::event("localread_total", "加入书架");
    LNFileManager::defaultManager().fileManagerConductWithFilePath(QUrl::fromLocalFile(path));
    added(success);
}

NetSourceDownloadManager *NetSourceDownloadManager::shareManager()
{
    static auto *const manager = new NetSourceDownloadManager;
    return manager;
}

NetSourceDownloadManager::NetSourceDownloadManager()
{
    // Progress starts this timer only when it is idle and never restarts it, so a steady stream of
    // reports still leads to a store after each interval instead of putting it off.
    m_progressSave.setSingleShot(true);
    m_progressSave.setInterval(progressSaveInterval);
    m_progressSave.callOnTimeout(this, [this] { storeDownloading(); });
    loadListsOfCurrentUser();
    NotificationCenter::observe(KUserTokenChanged, this, [this] { handleUserChange(); });
}

void NetSourceDownloadManager::loadListsOfCurrentUser()
{
    // Set together with the lists, because each store writes them under m_owner and not under
    // whoever is signed in at that moment.
    m_owner = currentAccountKey();
    m_downloadingItems =
        QLUserCacheManager::cachedDownloadingNetSourceDownloadItems(m_owner).value_or(
            QList<NetSourceDownloadItemPtr>());
    m_downloadedItems = QLUserCacheManager::cachedFinishedNetSourceDownloadItems(m_owner).value_or(
        QList<NetSourceDownloadItemPtr>());
}

void NetSourceDownloadManager::handleUserChange()
{
    // The token can change while the account stays the same; the downloads then simply go on.
    if (currentAccountKey() == m_owner)
        return;
    // The leaving user's downloads stop with their lists, which stay in their own table.
    for (const NetSourceDownloadItemPtr &item : m_downloadingItems) {
        if (item->state == NetSourceDownloadStateDownloading)
            item->state = NetSourceDownloadStatePaused;
    }
    // keys() returns a copy, so cancelTask may erase entries from the hash during the loop.
    for (const QString &identifier : m_sessionTasks.keys())
        cancelTask(identifier);
    // Must come before the reload, which replaces both m_owner and the lists; afterwards the
    // paused states could no longer be stored for the leaving user.
    storeDownloading();
    loadListsOfCurrentUser();
    reopenLastSession();
}

void NetSourceDownloadManager::reopenLastSession()
{
    bool changed = false;
    for (const NetSourceDownloadItemPtr &item : m_downloadingItems) {
        // Tasks live only in this object, so an item loaded as downloading has none behind it
        // until it is resumed.
        if (item->state == NetSourceDownloadStateDownloading && !isRunning(item)) {
            item->state = NetSourceDownloadStateInterrupted;
            changed = true;
        }
    }
    if (changed)
        storeDownloading();
}

bool NetSourceDownloadManager::startDownloadItem(const NetSourceDownloadItemPtr &item)
{
    // Reading fileName() also fills the item's name, so the first store already contains it.
    if (!item || !isWebAddress(QUrl(item->downloadPath())) || item->fileName().isEmpty())
        return false;
    // Made before the first store, and unique even for two items of one millisecond.
    item->setIdentifier(uniqueIdentifier());
    item->state = NetSourceDownloadStateDownloading;
    // Saved before the task runs, because the callbacks ignore an item that is not in the
    // unfinished list.
    saveItem(item);
    return runTask(item);
}

void NetSourceDownloadManager::stopDownloadItem(const NetSourceDownloadItemPtr &item)
{
    if (!item || item->state != NetSourceDownloadStateDownloading)
        return;
    item->state = NetSourceDownloadStatePaused;
    saveItem(item);
    cancelTask(item->identifier());
}

bool NetSourceDownloadManager::resumeDownloadItem(const NetSourceDownloadItemPtr &item)
{
    if (!item)
        return false;
    // The partial path may date from an earlier process, so it is repaired before runTask reads
    // it. The item then goes on like a paused one.
    if (item->state == NetSourceDownloadStateInterrupted) {
        resetSessionTaskTmpFilePathWithItem(item);
        item->state = NetSourceDownloadStatePaused;
    }
    // Its task is already there; a second one would write to the same partial file.
    if (item->state == NetSourceDownloadStateDownloading)
        return true;
    if (item->state == NetSourceDownloadStateFinished)
        return true;
    if (!isWebAddress(QUrl(item->downloadPath()))) {
        markItemToFailed(item);
        return false;
    }
    item->state = NetSourceDownloadStateDownloading;
    saveItem(item);
    return runTask(item);
}

void NetSourceDownloadManager::removeDownloadItem(const NetSourceDownloadItemPtr &item,
                                                  FileRemoval removal)
{
    if (!item)
        return;
    // The state decides which list holds the item and which files belong to it: a finished one has
    // its book file, any other its partial and resume data.
    if (item->state == NetSourceDownloadStateFinished) {
        m_downloadedItems.removeOne(item);
        storeFinished();
        const QString path = item->filePath();
        if (removal == FileRemoval::Now)
            removeInsideFolder(path);
        else
            LNFileManager::defaultManager().whenIdle(this, [path] { removeInsideFolder(path); });
        return;
    }
    // Taken off the list before the cancel, so that a report still on its way finds no item. The
    // files go last, once the task has been told to stop.
    m_downloadingItems.removeOne(item);
    storeDownloading();
    cancelTask(item->identifier());
    deleteResumeData(item);
}

bool NetSourceDownloadManager::isFileThere(const NetSourceDownloadItemPtr &item)
{
    return QFileInfo(item->filePath()).isFile();
}

NetSourceDownloadItemPtr
NetSourceDownloadManager::downloadAgain(const NetSourceDownloadItemPtr &item)
{
    // The old entry goes first; the new item starts with the same address and header fields but
    // gets a fresh identifier, and so shares no partial data with it.
    removeDownloadItem(item);
    NetSourceDownloadItemPtr again =
        NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(item->header(),
                                                                              item->downloadPath());
    return startDownloadItem(again) ? again : nullptr;
}

void NetSourceDownloadManager::saveDownloadingsWhenTerminate()
{
    // Cancelled without deleting resume data, so the next process can continue from the partial
    // files.
    for (const QString &identifier : m_sessionTasks.keys())
        cancelTask(identifier);
    for (const NetSourceDownloadItemPtr &item : m_downloadingItems)
        item->state = NetSourceDownloadStateInterrupted;
    storeDownloading();
}

NetSourceDownloadItemPtr
NetSourceDownloadManager::netSourceDownloadItemWithIdentifier(const QString &identifier) const
{
    // Finished items are not searched. The task callbacks rely on this to tell whether a download
    // is still wanted.
    for (const NetSourceDownloadItemPtr &item : m_downloadingItems) {
        if (item->identifier() == identifier)
            return item;
    }
    return nullptr;
}

bool NetSourceDownloadManager::isRunning(const NetSourceDownloadItemPtr &item) const
{
    return m_sessionTasks.contains(item->identifier());
}

bool NetSourceDownloadManager::resetSessionTaskTmpFilePathWithItem(
    const NetSourceDownloadItemPtr &item)
{
    QFile file(item->tmpFilePath());
    // No resume data, or an empty file, counts as nothing to repair.
    if (!file.open(QFile::ReadOnly) || file.size() == 0)
        return true;
    QJsonParseError status;
    QJsonObject data = QJsonDocument::fromJson(file.readAll(), &status).object();
    file.close();
    if (status.error != QJsonParseError::NoError || data.isEmpty())
        return false;
    const QString localPath = data.value(resumeLocalPathKey).toString();
    if (localPath.isEmpty())
        return true;

    // The home folder may have been renamed since; the partial file moved with it.
    QStringList components = localPath.split('/');
    // The component before the last "Library" is taken as the home folder's name. For
    // "/home/old/Library/NetSourceFile/7.part" the split gives "", "home", "old", "Library" and so
    // on, so library is 3 and component 2, "old", becomes the present folder name. At index 0 or
    // -1 there is no component to replace.
    const qsizetype library = components.lastIndexOf("Library");
    if (library <= 0)
        return false;
    components[library - 1] = QFileInfo(Home::path()).fileName();
    data[resumeLocalPathKey] = components.join('/');
    return writeAtomically(item->tmpFilePath(), QJsonDocument(data).toJson());
}

QString NetSourceDownloadManager::freeFileName(const QString &folder, const QString &name,
                                               const QString &extension)
{
    QSet<QString> taken;
    const QDir root(folder);
    // Folders and hidden entries count as well, since a folder called "book.txt" blocks that name
    // just as a file does.
    QDirIterator files(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        taken.insert(root.relativeFilePath(files.next()));

    // The limit is applied to the full name, then the extension and its dot are cut off again to
    // make room for a number: "book.txt" loses 4 characters and leaves "book". With "book.txt" and
    // "book1.txt" taken, the loop ends at "book2.txt".
    const QString base = withinNameLimit(name + '.' + extension).chopped(extension.size() + 1);
    QString candidate = base + '.' + extension;
    for (int n = 1; taken.contains(candidate); ++n)
        candidate = base + QString::number(n) + '.' + extension;
    return candidate;
}

void NetSourceDownloadManager::saveItem(const NetSourceDownloadItemPtr &item)
{
    // Adds to the list that fits the state but never takes the item out of the other one;
    // markItemToFinish does that itself. contains() compares pointers, so saving one item again
    // adds no second entry.
    if (item->state == NetSourceDownloadStateFinished) {
        if (!m_downloadedItems.contains(item))
            m_downloadedItems.append(item);
        storeFinished();
    } else {
        if (!m_downloadingItems.contains(item))
            m_downloadingItems.append(item);
        storeDownloading();
    }
}

void NetSourceDownloadManager::storeDownloading()
{
    // This store includes the latest progress, so a pending timed one would only repeat it.
    m_progressSave.stop();
    QLUserCacheManager::cacheDownloadingNetSourceDownloadItems(m_downloadingItems, m_owner);
}

void NetSourceDownloadManager::storeFinished()
{
    QLUserCacheManager::cacheFinishedNetSourceDownloadItems(m_downloadedItems, m_owner);
}

void NetSourceDownloadManager::markItemToFinish(const NetSourceDownloadItemPtr &item)
{
    // The state is set first because saveItem chooses the list by it. The partial file has been
    // moved to its final name by now, so only the resume data is left to delete.
    item->state = NetSourceDownloadStateFinished;
    m_downloadingItems.removeOne(item);
    storeDownloading();
    saveItem(item);
    removeInsideFolder(item->tmpFilePath());
}

void NetSourceDownloadManager::markItemToFailed(const NetSourceDownloadItemPtr &item)
{
    item->state = NetSourceDownloadStateFailed;
    saveItem(item);
    // With the partial data gone, resuming a failed item fetches the file from the beginning.
    deleteResumeData(item);
}

QString NetSourceDownloadManager::uniqueIdentifier() const
{
    const auto isTaken = [this](const QString &identifier) {
        const auto has = [&identifier](const NetSourceDownloadItemPtr &item) {
            return item->identifier() == identifier;
        };
        return std::ranges::any_of(m_downloadingItems, has)
               || std::ranges::any_of(m_downloadedItems, has);
    };
    // A temporary item supplies the clock's milliseconds. If 1000 and 1001 are both taken, the
    // loop counts up to 1002.
    qint64 stamp = NetSourceDownloadItem().identifier().toLongLong();
    while (isTaken(QString::number(stamp)))
        ++stamp;
    return QString::number(stamp);
}

bool NetSourceDownloadManager::runTask(const NetSourceDownloadItemPtr &item)
{
    const QJsonObject resumeData = readResumeData(item->tmpFilePath());
    QString partial = partialPathOf(resumeData);
    QByteArray validator = resumeData.value(resumeValidatorKey).toString().toLatin1();
    // A validator describes the bytes of the partial file named beside it. When that path is
    // missing or outside the folder, the default file is used and the validator dropped, so the
    // two are never mixed.
    if (partial.isEmpty()) {
        partial = item->partialFilePath();
        validator.clear();
    }
    const QString identifier = item->identifier();
    ResumableDownload::Download download{
        .url = QUrl(item->downloadPath()),
        .partialPath = partial,
        .validator = validator,
        // Chosen on a worker just before the move, so that two downloads of one name that end
        // together cannot both take it; the item learns the name from the path it was moved to.
        .destination =
            [root = folder(), name = item->fileName(), extension = item->fileExtension()] {
                return childPath(root, freeFileName(root, name, extension));
            },
        .onProgress = whileAlive(
            this,
            [this, item](qint64 received, qint64 total) {
                URLSessionDownloadTaskDidWriteDataTotalBytesWrittenTotalBytesExpectedToWrite(
                    item, received, total);
            }),
        .onValidator = whileAlive(
            this, [this, item](const QByteArray &validator) { writeResumeData(item, validator); }),
    };
    RequestHandle task = ResumableDownload::start(
        std::move(download), this, [this, item](const NetworkError &error, const QString &path) {
            if (error)
                URLSessionTaskDidCompleteWithError(item, error);
            else
                URLSessionDownloadTaskDidFinishDownloadingToURL(item, path);
        });
    m_sessionTasks.insert(identifier, std::move(task));
    return true;
}

void NetSourceDownloadManager::cancelTask(const QString &identifier)
{
    if (auto task = m_sessionTasks.find(identifier); task != m_sessionTasks.end()) {
        // The handle is moved out and its entry erased before cancel(), so anything that runs
        // during the cancel already sees the item as not running and cannot disturb the iterator.
        RequestHandle handle = std::move(*task);
        m_sessionTasks.erase(task);
        handle.cancel();
    }
}

void NetSourceDownloadManager::
    URLSessionDownloadTaskDidWriteDataTotalBytesWrittenTotalBytesExpectedToWrite(
        const NetSourceDownloadItemPtr &item, qint64 received, qint64 total)
{
    if (!netSourceDownloadItemWithIdentifier(item->identifier()))
        return;
    item->receivedDataLength = received;
    // A total that is zero or negative is unknown and must not overwrite the length known from the
    // header fields.
    if (total > 0)
        item->setTotalLength(total);
    if (!m_progressSave.isActive())
        m_progressSave.start();
    NotificationCenter::post(
        kNetSourceDownloadReceiveDataNotification,
        {{kNetSourceDownloadReceiveDataNotificationKeyItem, QVariant::fromValue(item)}});
}

void NetSourceDownloadManager::URLSessionDownloadTaskDidFinishDownloadingToURL(
    const NetSourceDownloadItemPtr &item, const QString &path)
{
    // The task is over whether or not the item is still listed, so its entry goes before the
    // check.
    m_sessionTasks.remove(item->identifier());
    if (!netSourceDownloadItemWithIdentifier(item->identifier()))
        return;
    // The destination may have added a number. A file moved to "book1.txt" with extension "txt"
    // loses 4 characters, and the item is renamed "book1", so that filePath() leads to the real
    // file.
    const QString movedName = QFileInfo(path).fileName();
    item->setFileName(movedName.chopped(item->fileExtension().size() + 1));
    // The size on disk replaces the reported figures, so received and total agree for a finished
    // item.
    item->receivedDataLength = QFileInfo(path).size();
    item->setTotalLength(item->receivedDataLength);
    markItemToFinish(item);
    // Posted after the lists are updated, so a receiver that reads them finds the item in its new
    // place.
    postFinish(item);
}

void NetSourceDownloadManager::URLSessionTaskDidCompleteWithError(
    const NetSourceDownloadItemPtr &item, const NetworkError &error)
{
    m_sessionTasks.remove(item->identifier());
    if (!netSourceDownloadItemWithIdentifier(item->identifier()))
        return;
    // Also a status other than 2xx, and an empty body: neither is the book.
    qDebug("error:%s", qPrintable(error.description()));
    markItemToFailed(item);
    postFinish(item);
}

void NetSourceDownloadManager::postFinish(const NetSourceDownloadItemPtr &item)
{
    NotificationCenter::post(
        kNetSourceDownloadFinishNotification,
        {{kNetSourceDownloadFinishNotificationKeyItem, QVariant::fromValue(item)}});
}

void NetSourceDownloadManager::writeResumeData(const NetSourceDownloadItemPtr &item,
                                               const QByteArray &validator)
{
    // A partial path already recorded is kept, so the new validator is stored beside the file that
    // the running task writes to.
    const QJsonObject existing = readResumeData(item->tmpFilePath());
    QString partial = partialPathOf(existing);
    if (partial.isEmpty())
        partial = item->partialFilePath();
    if (validator.isEmpty()) {
        // Without a validator nothing can be resumed safely; the next start begins again.
        QFile::remove(item->tmpFilePath());
        return;
    }
    const QJsonObject data{{resumeLocalPathKey, partial},
                           {resumeValidatorKey, QString::fromLatin1(validator)}};
    writeAtomically(item->tmpFilePath(), QJsonDocument(data).toJson());
}

void NetSourceDownloadManager::deleteResumeData(const NetSourceDownloadItemPtr &item)
{
    // The named partial file must be looked up before the resume data is deleted, as nothing else
    // records it. It can differ from the default one, so both are removed.
    removeInsideFolder(partialPathOf(readResumeData(item->tmpFilePath())));
    removeInsideFolder(item->partialFilePath());
    removeInsideFolder(item->tmpFilePath());
}

} // namespace ql
