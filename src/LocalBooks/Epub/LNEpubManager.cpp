#include "LocalBooks/Epub/LNEpubManager.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Epub/Package/EpubPackage.h"
#include "LocalBooks/Markup/XmlDocument.h"

#include <QDir>
#include <QFileInfo>

namespace ql {

namespace {

/// Named like the archive without its extension, which is what deleting the book removes.
QString unpackFolderIn(const QString &parent, const QString &archivePath)
{
    const QString folder = childPath(parent, QFileInfo(archivePath).completeBaseName());
    return LNEpubManager::isFilePathRepeat((folder.isEmpty() ? parent + "/book" : folder) + '/');
}

} // namespace

LNEpubManager &LNEpubManager::defaultManager()
{
    static LNEpubManager manager;
    return manager;
}

std::shared_ptr<LNEpubBook>
LNEpubManager::generateLocalEpubBookWithFilePath(const QString &path) const
{
    return unpackAndRead(path, localEpubFileDir(path));
}

bool LNEpubManager::parserOnlineEpubBookWithBook(LNEpubBook &book) const
{
    const ChapterPtr first = book.chapters.value(0);
    const QString archivePath = first ? first->chapterFilePath() : QString();
    if (archivePath.isEmpty())
        return false;

    const auto unpacked = unpackAndRead(archivePath, onlineEpubFileDir(archivePath));
    if (unpacked)
        book.chapters = std::move(unpacked->chapters);
    return unpacked != nullptr;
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
    if (!extractArchive(archivePath, ArchiveFormat::Zip, QDir::cleanPath(folder)))
        return Failure{"unzip fail"};
    if (original == Original::Remove)
        QFile::remove(archivePath);
    return success;
}

QString LNEpubManager::parseManifestFile(const QString &folder)
{
    const auto container = XmlDocument::fromXmlFile(folder + "META-INF/container.xml");
    if (!container) {
        qWarning("ERROR: ePub not Valid");
        return {};
    }
    const XmlNode rootFile = container->root().child("rootfiles").child("rootfile");
    return EpubLocation::ofBookFolder(folder).existingFile(rootFile.attribute("full-path"));
}

std::shared_ptr<LNEpubBook> LNEpubManager::parseOPFAndEpubFilePathBook(const QString &packagePath,
                                                                       const QString &folder) const
{
    const auto package = EpubPackage::read(packagePath, EpubLocation::ofBookFolder(folder));
    if (!package)
        return nullptr;

    auto book = std::make_shared<LNEpubBook>();
    book->bookName = package->title;
    book->setLocalFileCoverImagePath(package->coverPath);
    for (const EpubPackage::SpineItem &item : package->spine) {
        const auto chapter =
            LNEpubChapter::initWithPathTitleChapterIndex(storablePath(item.path), item.title);
        chapter->lockType = lockType;
        book->chapters.items().append(chapter);
    }
    return book;
}

std::shared_ptr<LNEpubBook> LNEpubManager::unpackAndRead(const QString &archivePath,
                                                         const QString &folder) const
{
    if (!unzipEpubFileWithFilePathToNewPathRemoveOrign(archivePath, folder, Original::Keep))
        return nullptr;
    auto book = parseOPFAndEpubFilePathBook(parseManifestFile(folder), folder);
    if (!book)
        QDir(folder).removeRecursively();
    return book;
}

} // namespace ql
