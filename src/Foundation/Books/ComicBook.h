#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

/// A book whose content is a folder of images unpacked from a ZIP archive: the local file, or for
/// an online comic one archive for each chapter.
class ComicBook : public Book
{
    QL_RECORD(Book)

public:
    ComicBook();

    /// The folder of the chapter's images. Null when there is none. The first call unpacks
    /// the archive, so it belongs on a worker.
    QString contentOfChapterIndex(qsizetype chapterIndex) const override;

    QString zipPathOfChapterIndex(qsizetype chapterIndex) const;
    QString tempPathForChapterIndex(qsizetype chapterIndex) const;
};

} // namespace ql
