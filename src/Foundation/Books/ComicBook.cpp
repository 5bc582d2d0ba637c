#include "Foundation/Books/ComicBook.h"

#include "Foundation/Record/Fields.h"

#include <QFileInfo>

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
    return QFileInfo(folder).isDir() ? folder : QString();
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
