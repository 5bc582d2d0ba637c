#pragma once

#include "Foundation/Record/BaseObject.h"
#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QStringList>

namespace ql {

/// One compressed piece of a QEB book's text. Everything counts bytes.
class QebBookZipSegmentInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The piece's place in the whole text.
    qint64 txtPosBegin = 0;
    qint64 txtLength = 0;
    /// The compressed data's place in the file.
    qint64 filePos = 0;
    qint64 zipLength = 0;
};

/// The fixed start of a QEB file. A file with a flag other than "qeb" is read all the same.
struct QebHeader
{
    static constexpr qint64 length = 43;

    QString fileHeaderFlag;
    quint8 type = 0;
};

/// The records of a QEB file. Offsets and lengths count bytes of UTF-16LE text.
struct QebFile
{
    QebHeader header;
    QString title;
    QString author;
    QString year;
    QString month;
    QString day;
    QString gender;
    QByteArray coverData;
    QList<qint64> chapterOffs;
    QStringList chapterTitles;
    QList<QebBookZipSegmentInfo> zipSegments;
    qint64 contentLength = 0;
    /// A text segment runs past the end of the file.
    bool isCutShort = false;
};

/// Reads up to the first record that is unknown or damaged. Fails when no text came before it.
Result<QebFile> parseQeb(QByteArrayView data);

} // namespace ql
