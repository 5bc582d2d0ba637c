#include "LocalBooks/Import/LNFileManager.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Files/DiskRoom.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Formats/LocalFormats.h"
#include "LocalBooks/Import/BookRecord.h"
#include "LocalBooks/Import/ImportToasts.h"
#include "LocalBooks/Import/LNUnArchive.h"
#include "LocalBooks/Import/UniqueName.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>

namespace ql {

namespace {

constexpr qint64 probeSize = 4096;
const QString diskFullText = QStringLiteral("无法保存该书，请检查存储空间");
const QString noRoomForArchiveText = QStringLiteral("无法保存，请检查剩余空间");
const QString unknownFormatText = QStringLiteral("暂不支持该文件格式");
const QStringList archiveExtensions = {"zip", "rar", "7z"};

bool extensionEndsWithOneOf(const QString &path, const QStringList &words)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return std::ranges::any_of(words,
                               [&](const QString &word) { return extension.endsWith(word); });
}

bool isRegularFile(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink();
}

/// The name with its escapes decoded, or as it stands when they are none.
QString percentDecoded(const QString &name)
{
    static const QRegularExpression strayPercent("%(?![0-9A-Fa-f]{2})");
    const QByteArray decoded = QByteArray::fromPercentEncoding(name.toUtf8());
    return name.contains(strayPercent) || !decoded.isValidUtf8() ? name
                                                                 : QString::fromUtf8(decoded);
}

QString bookNameForFile(const QFileInfo &file)
{
    const QString name = percentDecoded(file.completeBaseName());
    return name.isEmpty() ? file.fileName() : name;
}

/// Whether the disk is why a book could not be unpacked or stored: it has less room than an unpack
/// keeps free, or no file in the home can grow.
bool isDiskFull()
{
    const qint64 available = QStorageInfo(Home::path()).bytesAvailable();
    if (available >= 0 && available < DiskRoom::standardReserve)
        return true;
    QTemporaryFile probe(Home::temporary() + "/probe-XXXXXX");
    return !probe.open() || probe.write(QByteArray(probeSize, '\0')) != probeSize || !probe.flush();
}

QString unlessDiskIsFull(const QString &text)
{
    return isDiskFull() ? diskFullText : text;
}

void tellUser(const QString &path, const QString &text)
{
    postToMainThread(
        [name = QFileInfo(path).fileName(), text] { ImportToasts::showRefusal(name, text); });
}

/// Removes a stored file and what was unpacked beside it.
void discardBook(const QString &storedPath)
{
    discardPath(pathWithoutExtension(storedPath));
    discardPath(storedPath);
}

/// Every refusal is said on standard error, in this form, whatever the user is told.
void logRefusal(const QString &path, const Failure &failure)
{
    qWarning("Cannot import %s: %s", qUtf8Printable(path), qUtf8Printable(failure.message));
}

void refuse(const QString &path, const Failure &failure, const QString &text = "格式错误")
{
    logRefusal(path, failure);
    tellUser(path, text);
}

Failure unsupportedFormat(const QFileInfo &file)
{
    if (file.suffix().isEmpty())
        return {"Import: the file has no extension"};
    return {"Import: no format has the extension ." + file.suffix()};
}

/// The destination's folder, which is made.
QString folderOf(LNFileManager::Destination destination)
{
    const QString folder = destination == LNFileManager::Destination::LocalBook
                               ? FileDefine::quillaneLocalBookDirectory()
                               : FileDefine::quillaneLibraryDirectory() + "/LocalFont";
    QDir().mkpath(folder);
    return folder;
}

Result<QString> moveFile(const QString &path, const QString &target)
{
    if (QFile file(path); !file.rename(target))
        return Failure{"Import: cannot move the file into the library: " + file.errorString()};
    return target;
}

constexpr QLatin1String pendingBookPrefix("pending-book-");

/// Names the file that an import moves into the library, from before the move until the book's
/// record is stored or the file is discarded. One that a kill leaves tells the next start of a file
/// that perhaps no record lists.
class PendingBook
{
public:
    explicit PendingBook(const QString &fileName)
        : m_marker(Home::temporary() + '/' + pendingBookPrefix + "XXXXXX")
    {
        const QJsonObject content{{"file", fileName}, {"table", CacheManager::userTableName()}};
        // Asking for the name links the file into the folder, where a temporary file may
        // otherwise stay unnamed and vanish with the process.
        if (!m_marker.open() || m_marker.write(QJsonDocument(content).toJson()) <= 0
            || !m_marker.flush() || m_marker.fileName().isEmpty())
            qWarning("Cannot mark the import of %s", qUtf8Printable(fileName));
    }

private:
    QTemporaryFile m_marker;
};

/// Discards the file that a killed import had moved into the library, unless its record was
/// stored. A mark of another user's import waits for that user.
void settlePendingBook(const QString &markPath)
{
    QFile mark(markPath);
    const QJsonObject content = mark.open(QFile::ReadOnly)
                                    ? QJsonDocument::fromJson(mark.readAll()).object()
                                    : QJsonObject();
    mark.close();
    if (content["table"].toString() != CacheManager::userTableName())
        return;

    const QString fileName = content["file"].toString();
    const QString stored = FileDefine::quillaneLocalBookDirectory() + '/' + fileName;
    const QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
    const bool isListed = std::ranges::any_of(books, [&](const BookPtr &book) {
        return book->importedFilePath() == stored || book->localFilePath() == stored;
    });
    const bool isPlainName = !fileName.isEmpty() && QFileInfo(fileName).fileName() == fileName
                             && fileName != "." && fileName != "..";
    if (isPlainName && !isListed && QFileInfo::exists(stored))
        discardBook(stored);
    QFile::remove(markPath);
}

} // namespace

LNFileManager &LNFileManager::defaultManager()
{
    static LNFileManager manager;
    return manager;
}

const QStringList &LNFileManager::supportedExtensions()
{
    static const QStringList extensions = LocalFormats::extensions() + archiveExtensions;
    return extensions;
}

bool LNFileManager::isSupportedFilePath(const QString &path)
{
    return extensionEndsWithOneOf(path, supportedExtensions());
}

bool LNFileManager::isSupportedCompressedFormatWithFilePath(const QString &path)
{
    return extensionEndsWithOneOf(path, archiveExtensions);
}

void LNFileManager::logUnsupportedFile(const QString &path)
{
    logRefusal(path, unsupportedFormat(QFileInfo(path)));
}

bool LNFileManager::willSupportWithFilePath(const QString &path)
{
    return extensionEndsWithOneOf(path, {"key", "cbr"});
}

void LNFileManager::fileManagerConductWithFilePath(const QUrl &fileUrl)
{
    const QString path = fileUrl.path();
    if (path.isEmpty())
        return;
    if (!isSupportedCompressedFormatWithFilePath(path)) {
        addBookFromeFilePath(path);
        return;
    }

    m_queue.run([this, path] {
        if (const Status imported = importArchive(path); !imported) {
            QFile::remove(path);
            tellUser(path, imported.failure().message);
        }
    });
}

void LNFileManager::addBookFromeFilePath(const QString &path)
{
    m_queue.run([this, path] { importFile(path); });
}

void LNFileManager::unZipFileWithFilePathWithBlock(const QString &path,
                                                   std::function<void(const Status &)> unpacked)
{
    m_queue.run(
        qApp, [this, path] { return importArchive(path); }, std::move(unpacked));
}

Result<QString> LNFileManager::moveFileWithPathFileType(const QString &path,
                                                        Destination destination)
{
    if (!isRegularFile(path))
        return Failure{"Import: not a regular file"};
    return moveFile(path,
                    isFilePathRepeat(folderOf(destination) + '/' + QFileInfo(path).fileName()));
}

void LNFileManager::discardUnfinishedImports()
{
    m_queue.run([] {
        const QDir temporary(Home::temporary());
        for (const QString &folder : temporary.entryList({LNUnArchive::folderPrefix + '*'},
                                                         QDir::Dirs | QDir::NoDotAndDotDot))
            discardPath(temporary.filePath(folder));
        for (const QString &mark : temporary.entryList({pendingBookPrefix + '*'}, QDir::Files))
            settlePendingBook(temporary.filePath(mark));
    });
}

void LNFileManager::whenIdle(const QObject *receiver, std::function<void()> callback)
{
    m_queue.run(
        receiver, [] {}, std::move(callback));
}

/// A book whose record is made and waits to be stored with others, since each store rewrites the
/// shelf's list of ids: one at a time, an archive of thousands of books would cost the square of
/// their number.
struct LNFileManager::ReadyBook
{
    BookPtr book;
    QString storedPath;
    QString givenPath;
    std::unique_ptr<PendingBook> pending;
};

/// Takes the books of one archive: names each file in the library, and stores the books a batch at
/// a time, announcing each once the database has it, in the order of the archive.
class LNFileManager::ImportBatch
{
public:
    ~ImportBatch() { store(); }

    /// A name of its own in the library.
    QString freeTarget(const QString &path)
    {
        return m_names.takeFreePath(QFileInfo(path).fileName());
    }

    void add(ReadyBook ready)
    {
        if (m_books.empty())
            m_sinceFirst.start();
        m_books.push_back(std::move(ready));
        if (m_books.size() >= mostBooks || m_sinceFirst.elapsed() >= longestWaitMs)
            store();
    }

    /// Stores and announces what waits. A refusal calls it first, so that the toasts come in the
    /// order of the files.
    void store()
    {
        if (m_books.empty())
            return;
        for (const ReadyBook &ready : m_books)
            QLUserCacheManager::cacheBookWithBookIdBook(ready.book->bookId(), ready.book);
        QStringList ids;
        for (const ReadyBook &ready : m_books)
            ids.append(ready.book->bookId());
        const QSet<QString> stored = QLUserCacheManager::storedBookIdsAmong(ids);
        for (const ReadyBook &ready : std::exchange(m_books, {}))
            announceOrTakeBack(ready, stored.contains(ready.book->bookId()));
    }

private:
    static constexpr std::size_t mostBooks = 64;
    static constexpr qint64 longestWaitMs = 250;

    static void announceOrTakeBack(const ReadyBook &ready, bool isStored)
    {
        if (!isStored) {
            // Announced, a book that the next start would not find would be lost to the user.
            QLUserCacheManager::removeBookWithBookId(ready.book->bookId());
            discardBook(ready.storedPath);
            return refuse(ready.givenPath, {"Import: the database cannot be written"},
                          diskFullText);
        }
        NotificationCenter::post(
            kBookAddedNotification,
            {{kBookAddedNotificationUserInfoKeyBookName, ready.book->bookName}});
    }

    FolderNames m_names{folderOf(Destination::LocalBook)};
    std::vector<ReadyBook> m_books;
    QElapsedTimer m_sinceFirst;
};

void LNFileManager::importFile(const QString &path)
{
    ImportBatch batch;
    importFile(path, batch);
}

void LNFileManager::importFile(const QString &path, ImportBatch &batch)
{
    const QFileInfo given(path);
    const LocalBookType type = FileDefine::fileTypeWithExtension(given.suffix().toLower());
    if (type == LocalBookType::Unknown) {
        QFile::remove(path);
        batch.store();
        return refuse(path, unsupportedFormat(given), unknownFormatText);
    }
    if (!isRegularFile(path)) {
        batch.store();
        return refuse(path, {"Import: not a regular file"});
    }
    const QString target = batch.freeTarget(path);
    auto pending = std::make_unique<PendingBook>(QFileInfo(target).fileName());
    const Result<QString> moved = moveFile(path, target);
    if (!moved) {
        batch.store();
        return refuse(path, moved.failure(), unlessDiskIsFull("格式错误"));
    }

    const Result<BookPtr> record = makeBookRecord(*moved, type);
    if (!record) {
        discardBook(*moved);
        batch.store();
        return refuse(path, record.failure(),
                      unlessDiskIsFull(LocalFormats::ofType(type)->refusal));
    }

    const BookPtr &book = *record;
    if (book->bookName.isEmpty())
        book->bookName = bookNameForFile(given);
    book->bid = nextBookId();
    for (qsizetype index = 0; index < book->chapters.size(); ++index)
        book->editChapter(index).bid = book->bid;
    book->isLocalFile = true;
    book->addToShelfDate = Clock::now();
    // Once stored, the record belongs to the main thread.
    batch.add({book, *moved, path, std::move(pending)});
}

Status LNFileManager::importArchive(const QString &path)
{
    const LNUnArchive archive(path);
    Result<QStringList> members = archive.decompress();
    if (!members) {
        logRefusal(path, members.failure());
        // A sound archive that does not fit must not be taken for a damaged one.
        if (members.failure().cause == Failure::Cause::NoRoom)
            return Failure{noRoomForArchiveText, Failure::Cause::NoRoom};
        if (isDiskFull())
            return Failure{diskFullText, Failure::Cause::NoRoom};
        return Failure{"格式错误,无法解压"};
    }

    members->removeIf([](const QString &member) { return !isSupportedFilePath(member); });
    if (members->isEmpty())
        refuse(path, {"Import: the archive holds no book"});
    ImportBatch batch;
    for (const QString &member : *members)
        importFile(member, batch);
    batch.store();
    QFile::remove(path);
    return success;
}

qint64 LNFileManager::nextBookId()
{
    // The members of an archive come faster than the clock ticks, and the clock can be set back.
    m_lastBookId = std::max(m_lastBookId + 1, Clock::now().toMSecsSinceEpoch());
    while (QLUserCacheManager::isBookExistWithBookId(QString::number(m_lastBookId)))
        ++m_lastBookId;
    return m_lastBookId;
}

} // namespace ql
