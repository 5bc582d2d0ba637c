/*
 * Reads a QEB file in one forward pass: a fixed start, then header records that fill fields of
 * QebFile, some from a data record behind them. The titles are followed by the run of text
 * segments, which a block table closes. Only the places of the segments are noted; nothing is
 * inflated. The content length must come before the block table, which needs it to size the last
 * segment. parseQeb() judges the result, and an early stop alone is no failure.
 */
#include "LocalBooks/Qeb/QebFile.h"

#include "Foundation/Record/Fields.h"
#include "LocalBooks/Tagged/ByteReader.h"
#include "LocalBooks/Tagged/TaggedFormat.h"

#include <algorithm>

namespace ql {

namespace {

using namespace TaggedFormat;

// BlockTable, LicenceKey and ContentId are known only among the text segments; as a record of the
// main walk they end it, like any unlisted number.
enum class Kind : quint16 {
    BlockTable = 129,
    LicenceKey = 241,
    Title = 258,
    Author = 259,
    Year = 260,
    Month = 261,
    Day = 262,
    Category = 263,
    Publisher = 264,
    Vendor = 265,
    ContentId = 272,
    ContentLength = 273,
    Cover = 386,
    ChapterOffsets = 387,
    ChapterTitles = 388,
};

constexpr qint64 checkSize = 4;
constexpr qint64 licenceKeyRecordSize = 21;
constexpr qint64 contentIdRecordSize = 9;
constexpr qint64 longestTitle = 99;

QebHeader readAndValidQebPartFromData(ByteReader &reader)
{
    constexpr qint64 typeOffset = 40;
    // All 43 bytes are consumed whatever the flag says. On a shorter file the reader fails, and
    // the walk then finds no record tag.
    ByteReader fields(reader.bytes(QebHeader::length));
    QebHeader header{QString::fromUtf8(fields.bytes(3))};
    fields.skip(typeOffset - fields.position());
    if (header.fileHeaderFlag.compare("qeb", Qt::CaseInsensitive) == 0)
        header.type = fields.byte();
    return header;
}

/// The cursor of one parse. Each read tells whether the walk can go on after it.
class QebSection
{
public:
    explicit QebSection(QByteArrayView data)
        : m_reader(data)
    {}

    QebFile walk()
    {
        m_file.header = readAndValidQebPartFromData(m_reader);
        // A failed reader gives 0, which is not the tag, so the loop also ends where the data
        // does.
        while (m_reader.byte() == headerTag && readRecord()) {
        }
        return m_file;
    }

private:
    bool readRecord()
    {
        const auto kind = Kind(m_reader.getUnsignShort());
        m_reader.skip(1);
        // The stored length covers the 5 bytes already read: a length of 25 leaves 20 bytes, or 10
        // characters.
        const quint8 dataSize = m_reader.byte() - headerPrefixSize;
        QString unused;

        switch (kind) {
        case Kind::Title:
            return readStringFromData(dataSize, m_file.title);
        case Kind::Author:
            return readStringFromData(dataSize, m_file.author);
        case Kind::Year:
            return readStringFromData(dataSize, m_file.year);
        case Kind::Month:
            return readStringFromData(dataSize, m_file.month);
        case Kind::Day:
            return readStringFromData(dataSize, m_file.day);
        case Kind::Category:
            return readStringFromData(dataSize, m_file.gender);
        case Kind::Publisher:
        case Kind::Vendor:
            return readStringFromData(dataSize, unused);
        case Kind::ContentLength:
            m_file.contentLength = m_reader.getInt();
            return true;
        case Kind::Cover:
            return readCoverFromData();
        case Kind::ChapterOffsets:
            return readChapterOffFromData();
        case Kind::ChapterTitles:
            // The segments follow the titles directly, so they are read in the same step. If the
            // titles are damaged, the segments behind them are not read.
            return readChapterContentFromData() && readZipSegmentFromData();
        default:
            return false;
        }
    }

    bool readStringFromData(qint64 size, QString &field)
    {
        const QString text = stringWithData(m_reader.bytes(size));
        if (!text.isEmpty())
            field = text;
        return !text.isEmpty();
    }

    /// The payload of the data record that follows a header record; empty when there is none.
    QByteArrayView readCompanion()
    {
        m_reader.skip(checkSize);
        if (m_reader.byte() != dataTag)
            return {};
        m_reader.skip(checkSize);
        // A length under 9 makes the count negative, which fails the reader and gives an empty
        // payload.
        return m_reader.bytes(m_reader.getInt() - dataPrefixSize);
    }

    bool readCoverFromData()
    {
        m_reader.skip(1);
        m_file.coverData = readCompanion().toByteArray();
        return !m_file.coverData.isEmpty();
    }

    bool readChapterOffFromData()
    {
        // With a reader of its own, getInts() stops at the end of the payload instead of taking
        // the rest of the file.
        m_file.chapterOffs = ByteReader(readCompanion()).getInts();
        return !m_file.chapterOffs.isEmpty();
    }

    bool readChapterContentFromData()
    {
        m_file.chapterTitles.clear();
        for (ByteReader titles(readCompanion()); titles.remaining() > 0;) {
            const qint64 size = std::min<qint64>(titles.byte(), longestTitle);
            m_file.chapterTitles.append(stringWithData(titles.bytes(size)));
            if (titles.hasFailed())
                return false;
        }
        return !m_file.chapterTitles.isEmpty();
    }

    bool readZipSegmentFromData()
    {
        m_file.zipSegments.clear();
        // The limit lets one segment too many in, so that parseQeb() can tell an oversized book
        // from one that just fits.
        while (m_reader.remaining() >= dataPrefixSize && m_file.zipSegments.size() <= mostBlocks) {
            // The fixed part of either record type fits in these 9 bytes. In a data record, kind
            // and the two skipped bytes are its check, so only tag and value matter for it.
            ByteReader prefix(m_reader.bytes(dataPrefixSize));
            const quint8 tag = prefix.byte();
            const auto kind = Kind(prefix.getUnsignShort());
            prefix.skip(2);
            // A data record has its length here, and a header record its data.
            const qint64 value = prefix.getInt();

            if (tag == headerTag && kind == Kind::BlockTable)
                return readBlockTable(value);
            if (tag == headerTag && kind == Kind::LicenceKey)
                m_reader.skip(
                    std::min(licenceKeyRecordSize - dataPrefixSize, m_reader.remaining()));
            else if (tag == headerTag && kind == Kind::ContentId)
                m_reader.skip(contentIdRecordSize - dataPrefixSize);
            else if ((tag == headerTag || tag == dataTag) && value >= dataPrefixSize)
                takeSegment(value - dataPrefixSize);
            else
                break;
            if (m_file.isCutShort)
                break;
        }
        return false;
    }

    void takeSegment(qint64 declaredSize)
    {
        if (declaredSize > m_reader.remaining()) {
            m_file.isCutShort = true;
            return;
        }
        QebBookZipSegmentInfo segment;
        // Segments are taken as full blocks laid end to end: the third begins at 2 * 32768 =
        // 65536. readBlockTable() corrects the length of the last.
        segment.txtPosBegin = m_file.zipSegments.size() * blockSize;
        segment.txtLength = blockSize;
        // The walk covers the whole file, so the reader's position is an offset in it, by which
        // QebBook later cuts the segment out.
        segment.filePos = m_reader.position();
        segment.zipLength = declaredSize;
        m_reader.skip(segment.zipLength);
        m_file.zipSegments.append(segment);
    }

    bool readBlockTable(qint64 check)
    {
        if (m_file.zipSegments.isEmpty())
            return false;
        QebBookZipSegmentInfo &last = m_file.zipSegments.last();
        // With 70000 bytes of content and three segments, the last begins at 65536 and holds 4464.
        last.txtLength = std::clamp<qint64>(m_file.contentLength - last.txtPosBegin, 0, blockSize);

        m_reader.skip(sizeof dataTag);
        // The data record belongs to the table when it repeats the check from the header.
        const bool belongs = m_reader.getInt() == check;
        // The table has one entry per segment: a length of 21 gives (21 - 9) / 4 = 3. A match lets
        // the walk go on to the records behind the table.
        const qint64 entryCount = (m_reader.getInt() - dataPrefixSize) / checkSize;
        m_reader.skip(entryCount * checkSize);
        return belongs && entryCount == m_file.zipSegments.size();
    }

    ByteReader m_reader;
    QebFile m_file;
};

} // namespace

const RecordType &QebBookZipSegmentInfo::staticRecordType()
{
    using Segment = QebBookZipSegmentInfo;
    static const RecordType type = describeRecord<Segment>(
        "QebBookZipSegmentInfo", {
                                     field<&Segment::txtPosBegin>("txtPosBegin"),
                                     field<&Segment::txtLength>("txtLength"),
                                     field<&Segment::filePos>("filePos"),
                                     field<&Segment::zipLength>("zipLength"),
                                 });
    return type;
}

Result<QebFile> parseQeb(QByteArrayView data)
{
    QebFile file = QebSection(data).walk();
    if (file.zipSegments.isEmpty())
        return Failure{"QEB: the file holds no text"};
    if (file.zipSegments.size() > mostBlocks)
        return Failure{"QEB: the file holds more text segments than a book can"};
    // A file cut short would read as a whole book that stops mid-sentence.
    if (file.isCutShort || file.zipSegments.size() * blockSize < file.contentLength)
        return Failure{"QEB: the file ends before its text does"};
    return file;
}

} // namespace ql
