#pragma once

#include "PageEngine/Pagination/ChapterContentManager.h"

#include <QImage>
#include <QStringList>

namespace ql {

/// The pages of a comic chapter: the pictures at any depth of a folder, in natural order. It holds
/// only their names. Listing and decoding read the disk, so they belong on a worker; once its
/// folder is set, any thread may ask.
class ComicContentManager : public ChapterContentManager
{
public:
    const QString &uncompressedFilePath() const { return m_uncompressedFilePath; }

    /// Lists the folder, unless it is the one listed already.
    void setUncompressedFilePath(const QString &folder);

    qsizetype totalPage() const override { return m_pictures.size(); }

    /// Null for a page that does not exist or does not decode.
    QImage contentOfPage(qsizetype page) const;

private:
    void readContent();

    QString m_uncompressedFilePath;
    QStringList m_pictures;
};

} // namespace ql
