#pragma once

#include "Platform/Core/Queues.h"
#include "Platform/Core/Result.h"

#include <QStringList>

class QUrl;

namespace ql {

/// The one road by which a file reaches the shelf. It moves or deletes what it is given. Files are
/// taken one at a time on a queue; each book is announced by kBookAddedNotification, and each
/// refusal by a toast.
class LNFileManager
{
public:
    enum class Destination { LocalBook = 0, LocalFont = 1 };

    static LNFileManager &defaultManager();

    /// The extensions of books and of the archives that hold them, in lower case.
    static const QStringList &supportedExtensions();
    static bool isSupportedFilePath(const QString &path);
    static bool isSupportedCompressedFormatWithFilePath(const QString &path);

    /// Whether the format is known, but cannot be imported.
    static bool willSupportWithFilePath(const QString &path);

    /// Says on standard error that a file of a kind that no format reads is not imported, naming
    /// it as every refusal does. For a file that its caller turns away before the import.
    static void logUnsupportedFile(const QString &path);

    /// Imports a book, or the books in an archive.
    void fileManagerConductWithFilePath(const QUrl &fileUrl);

    /// Imports the file as one book, without unpacking it: an archive given here is refused, as
    /// is every file whose extension no format has.
    void addBookFromeFilePath(const QString &path);

    /// Imports the books in an archive and deletes it. `unpacked` runs on the main thread; when it
    /// is told of a failure, whose message is for the user, the user has not been told yet.
    void unZipFileWithFilePathWithBlock(const QString &path,
                                        std::function<void(const Status &)> unpacked);

    /// Moves a regular file under a name that is free there, and gives its new path.
    static Result<QString> moveFileWithPathFileType(const QString &path, Destination destination);

    /// Removes what the imports of a process that was killed had unpacked. For the start, before
    /// anything is handed over.
    void discardUnfinishedImports();

    /// Calls back on the main thread once everything handed over so far is announced or refused.
    void whenIdle(const QObject *receiver, std::function<void()> callback);

private:
    LNFileManager() = default;

    struct ReadyBook;
    class ImportBatch;

    // These run on the queue.
    void importFile(const QString &path);
    void importFile(const QString &path, ImportBatch &batch);
    /// The failure's message is for the user.
    Status importArchive(const QString &path);
    qint64 nextBookId();

    qint64 m_lastBookId = 0;
    WorkQueue m_queue{"LNFileManager_Queue"};
};

} // namespace ql
