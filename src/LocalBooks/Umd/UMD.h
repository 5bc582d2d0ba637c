#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

/// A book that was converted from a UMD file. Its local file is the converted text, so it is read
/// like any text book, with the chapters that the UMD file declared.
class UMD : public Book
{
    QL_RECORD(Book)

public:
    /// Builds the chapters from the record alone. Does not save the book.
    void handleUmdBookContent();

    QString txtFilePath() const { return localFilePath(); }

    QString importedFilePath() const override;
    void setImportedFilePath(const QString &path);

    qint64 contentId = 0;
    qint64 header = 0;
    QString title;
    QString author;
    QString year;
    QString month;
    QString day;
    /// The book's category.
    QString gender;
    QString publisher;
    QString vendor;
    /// The text's length and each chapter's start, in UTF-16 units.
    qint64 contentLength = 0;
    QList<qint64> offsets;
    qint64 chapterNumber = 0;
    QStringList chapterTitles;
    qint64 fileSize = 0;
    qint64 umdType = 0;

private:
    QString m_importedFilePath;
};

using UMDPtr = std::shared_ptr<UMD>;

} // namespace ql
