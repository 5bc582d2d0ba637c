/*
 * Unpacks an EPUB archive into a folder of its own and builds a book from what it finds there.
 * Imports and downloads differ in where that folder lies and then share unpackAndRead, which
 * extracts the archive, follows the container to the package file and turns the spine into
 * chapters. A failure at one step skips the later ones and is handed back in the Result. Folder
 * paths carry a trailing slash, since a file name is appended to them directly.
 */
#include "LocalBooks/Epub/LNEpubManager.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Epub/Package/EpubPackage.h"

#include <QDir>
#include <QFileInfo>

namespace ql {

namespace {

/// Named like the archive without its extension, which is what deleting the book removes.
QString unpackFolderIn(const QString &parent, const QString &archivePath)
{
    const QString folder = childPath(parent, QFileInfo(archivePath).completeBaseName());
    // When childPath gives nothing for the archive's name, "book" stands in for it. The slash is
    // needed because isFilePathRepeat cuts one character off the end.
    return LNEpubManager::isFilePathRepeat((folder.isEmpty() ? parent + "/book" : folder) + '/');
}

} // namespace

LNEpubManager &LNEpubManager::defaultManager()
{
    static LNEpubManager manager;
    return manager;
}

Result<std::shared_ptr<LNEpubBook>>
LNEpubManager::generateLocalEpubBookWithFilePath(const QString &path) const
{
    return unpackAndRead(path, localEpubFileDir(path));
}

// The downloaded archive is the first chapter's file. A false result leaves the book's chapters as
// they were. On success those of the spine replace them, while the title and cover found in the
// package are not taken over.
bool LNEpubManager::parserOnlineEpubBookWithBook(LNEpubBook &book) const
{
    const ChapterPtr first = book.chapters.value(0);
    const QString archivePath = first ? first->chapterFilePath() : QString();
    if (archivePath.isEmpty())
        return false;

    const auto unpacked = unpackAndRead(archivePath, onlineEpubFileDir(archivePath));
    if (!unpacked) {
        qWarning("Cannot read %s: %s", qUtf8Printable(archivePath),
                 qUtf8Printable(unpacked.failure().message));
        return false;
    }
    book.chapters = std::move((*unpacked)->chapters);
    return true;
}

QString LNEpubManager::epubBookChapterHtmlContentWithFilePath(const QString &path)
{
    const QString text = path.isEmpty() ? QString() : stringFromFileForQuillane(path);
    // A spine may list a picture, whose bytes would read as pages of noise.
    return text.contains('<') && !text.left(100).contains(QChar::Null) ? text : QString();
}

QString LNEpubManager::localEpubFileDir(const QString &archivePath)
{
    return unpackFolderIn(FileDefine::quillaneLocalBookDirectory(), archivePath);
}

QString LNEpubManager::onlineEpubFileDir(const QString &archivePath)
{
    return unpackFolderIn(QFileInfo(archivePath).path(), archivePath);
}

// Appends "1" until the name is free: if Tale and Tale1 both exist, "Tale/" becomes "Tale11/".
QString LNEpubManager::isFilePathRepeat(const QString &folder)
{
    QString name = folder.chopped(1);
    while (QFileInfo::exists(name))
        name += '1';
    return name + '/';
}

Status LNEpubManager::unzipEpubFileWithFilePathToNewPathRemoveOrign(const QString &archivePath,
                                                                    const QString &folder,
                                                                    Original original)
{
    if (const auto files = extractArchive(archivePath, ArchiveFormat::Zip, QDir::cleanPath(folder));
        !files)
        return Failure{"EPUB: cannot unpack the file: " + files.failure().message};
    // Reached only when the extraction succeeded, so a failed one leaves the archive in place.
    if (original == Original::Remove)
        QFile::remove(archivePath);
    return success;
}

Result<QString> LNEpubManager::parseManifestFile(const QString &folder)
{
    QFile container(folder + "META-INF/container.xml");
    if (!container.open(QIODevice::ReadOnly))
        return Failure{"EPUB: the book has no container, META-INF/container.xml"};
    const Result<QString> reference = parseEpubContainer(container.readAll());
    if (!reference)
        return reference.failure();
    const QString path = EpubLocation::ofBookFolder(folder).existingFile(*reference);
    if (path.isEmpty())
        return Failure{"EPUB: the package file that the container names is missing: " + *reference};
    return path;
}

Result<std::shared_ptr<LNEpubBook>>
LNEpubManager::parseOPFAndEpubFilePathBook(const QString &packagePath, const QString &folder) const
{
    const auto package = EpubPackage::read(packagePath, EpubLocation::ofBookFolder(folder));
    if (!package)
        return package.failure();

    auto book = std::make_shared<LNEpubBook>();
    book->bookName = package->title;
    book->setLocalFileCoverImagePath(package->coverPath);
    // Keeps the order of the spine. LNEpubBook::listedChapterCount depends on that order having
    // the entries that are not linear at the end.
    for (const EpubPackage::SpineItem &item : package->spine) {
        const auto chapter =
            LNEpubChapter::initWithPathTitleChapterIndex(storablePath(item.path), item.title);
        chapter->lockType = lockType;
        chapter->isLinear = item.isLinear;
        book->chapters.items().append(chapter);
    }
    return book;
}

Result<std::shared_ptr<LNEpubBook>> LNEpubManager::unpackAndRead(const QString &archivePath,
                                                                 const QString &folder) const
{
    if (const Status unpacked =
            unzipEpubFileWithFilePathToNewPathRemoveOrign(archivePath, folder, Original::Keep);
        !unpacked)
        return unpacked.failure();
    const Result<QString> packagePath = parseManifestFile(folder);
    auto book = packagePath ? parseOPFAndEpubFilePathBook(*packagePath, folder)
                            : Result<std::shared_ptr<LNEpubBook>>(packagePath.failure());
    // Clears the unpacked files whether the container or the package could not be read. This
    // deletes the whole folder, so `folder` must be one that did not exist before, which is what
    // isFilePathRepeat gives both callers.
    if (!book)
        QDir(folder).removeRecursively();
    return book;
}

} // namespace ql
