/*
 * Saves chapter text as UTF-8 through QSaveFile, which replaces an existing file only on commit().
 */
#include "Partners/PartnerChapterFile.h"

#include <QSaveFile>

namespace ql {

Status writeChapterText(const Chapter &chapter, const QString &text)
{
    const QString path = chapter.chapterFilePath();
    if (path.isEmpty())
        return Failure{"章节无处保存"};
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A short write also fails, and skipping commit() leaves the earlier file.
    if (!file.open(QSaveFile::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{file.errorString()};
    return success;
}

} // namespace ql
