#pragma once

#include "Foundation/Books/Book.h"
#include "LocalBooks/Qeb/QebFile.h"
#include "LocalBooks/Text/LocalPureTextBook.h"

namespace ql {

/// A book whose text lies in inflated segment files beside its QEB file; a chapter reads only the
/// segments that hold it. Every offset and length, the chapters' too, counts bytes of UTF-16LE.
class QebBook : public Book
{
    QL_RECORD(Book)

public:
    /// Inflates the segments, writes the cover and builds the chapters, from the record and the QEB
    /// file. Fails, leaving no chapters, when that gives nothing to read. Does not save the book.
    Status handleQebBookContent();

    QString contentOfChapterIndex(qsizetype chapterIndex) const override;
    ChapterTextSource chapterTextSource(qsizetype chapterIndex) const;

    /// The folder of the segments and the cover. Null when the book's file gives it no name.
    QString tempPath() const;
    QString filePathOfZipSegmentIndex(qsizetype index) const;

    QString year;
    QString month;
    QString day;
    /// The book's category.
    QString gender;
    QString publisher;
    QString vendor;
    QList<QebBookZipSegmentInfo> zipSegments;
    QByteArray coverData;
    QList<qint64> chapterOffs;
    QStringList chapterTitles;
    qint64 contentLength = 0;

private:
    Status inflateSegments() const;
    void writeCover();
};

using QebBookPtr = std::shared_ptr<QebBook>;

} // namespace ql
