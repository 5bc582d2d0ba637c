/*
 * Unpacks a comic's ZIP archive and gives the resulting folder as the chapter's content. The
 * folder's path is the archive's without its extension, so it is found again without any record of
 * it. A local comic has one archive, so every chapter index leads to the same folder.
 */
#include "Foundation/Books/ComicBook.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Record/Fields.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace ql {

const RecordType &ComicBook::staticRecordType()
{
    static const RecordType type = describeRecord<ComicBook>("ComicBook", {});
    return type;
}

ComicBook::ComicBook()
{
    localBookType = LocalBookType::Cbz;
}

QString ComicBook::contentOfChapterIndex(qsizetype chapterIndex) const
{
    const QString folder = tempPathForChapterIndex(chapterIndex);
    if (folder.isEmpty())
        return {};

    // Two threads that ask for one chapter must not both unpack it.
    static std::mutex unpacking;
    // One lock serves all comics, so archives are unpacked one at a time. A thread that waited
    // finds the folder filled and returns it.
    const std::scoped_lock lock(unpacking);
    // An empty folder counts as not unpacked, and the archive is tried again.
    if (QFileInfo(folder).isDir() && !QDir(folder).isEmpty())
        return folder;
    const QString archive = zipPathOfChapterIndex(chapterIndex);
    if (const auto pictures = extractArchive(archive, ArchiveFormat::Zip, folder); !pictures) {
        qWarning("Comic: cannot unpack %s: %s", qUtf8Printable(archive),
                 qUtf8Printable(pictures.failure().message));
        return {};
    }
    return folder;
}

QString ComicBook::zipPathOfChapterIndex(qsizetype chapterIndex) const
{
    if (isLocalFile)
        return localFilePath();
    const ChapterPtr chapter = chapters.value(chapterIndex);
    return chapter ? chapter->chapterFilePath() : QString();
}

QString ComicBook::tempPathForChapterIndex(qsizetype chapterIndex) const
{
    return pathWithoutExtension(zipPathOfChapterIndex(chapterIndex));
}

} // namespace ql
