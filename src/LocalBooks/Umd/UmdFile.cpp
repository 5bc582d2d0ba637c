/*
 * Walks the bytes of a UMD file once, front to back, and collects the book's fields, its cover and
 * its compressed text blocks. After the magic number, run() takes one record at a time until the
 * end record. Header records fill the book, and some are followed by a data record that
 * readCompanion() takes at once; data records met on their own are text blocks. All steps share
 * one reader, so a record has to be consumed to its end for the next tag to be found.
 */
#include "LocalBooks/Umd/UmdFile.h"

#include "LocalBooks/Tagged/ByteReader.h"
#include "LocalBooks/Tagged/TaggedFormat.h"

namespace ql {

namespace {

using namespace TaggedFormat;

constexpr quint32 magic = 0xDE9A9B89;
constexpr qint64 textType = 1;
constexpr qint64 licenceKeySize = 16;

// The underlying type is fixed, so a number from the file that matches no name can still be held
// and falls to the default branches.
enum class Kind : quint16 {
    Type = 1,
    Title = 2,
    Author = 3,
    Year = 4,
    Month = 5,
    Day = 6,
    Category = 7,
    Publisher = 8,
    Vendor = 9,
    ContentId = 10,
    ContentLength = 11,
    End = 12,
    BlockTable = 129,
    Cover = 130,
    ChapterOffsets = 131,
    ChapterTitles = 132,
    PageTable = 135,
    LicenceKey = 241,
};

// Gives the field that a text record fills, or null for a kind that readHeaderRecord() has to
// handle itself.
QString *textField(UMD &book, Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return &book.title;
    case Kind::Author:
        return &book.author;
    case Kind::Year:
        return &book.year;
    case Kind::Month:
        return &book.month;
    case Kind::Day:
        return &book.day;
    case Kind::Category:
        return &book.gender;
    case Kind::Publisher:
        return &book.publisher;
    case Kind::Vendor:
        return &book.vendor;
    default:
        return nullptr;
    }
}

class UmdWalk
{
public:
    explicit UmdWalk(QByteArrayView data)
        : m_reader(data)
    {}

    Result<UmdFile> run()
    {
        m_book.header = m_reader.getInt();
        if (m_book.header != magic)
            return Failure{"非UMD文件"};

        while (!m_hasEnded) {
            const Status read = readRecord();
            // Tested before the record's own status, since a read past the end can also upset a
            // tag or a check; the file is then reported as cut short.
            if (m_reader.hasFailed())
                return Failure{"UMD: the file ends inside a record"};
            if (!read)
                return read.failure();
        }
        return UmdFile{std::make_shared<UMD>(m_book), m_cover, m_textBlocks};
    }

private:
    Status readRecord()
    {
        const quint8 tag = m_reader.byte();
        if (tag == headerTag)
            return readHeaderRecord();
        if (tag != dataTag)
            return Failure{"UMD: a record has an unknown tag"};
        if (m_textBlocks.size() == mostBlocks)
            return Failure{"UMD: the file holds more text blocks than a book can"};

        // Passes over the check number, which has no header record here to be compared with.
        m_reader.skip(sizeof(quint32));
        m_textBlocks.append(readPayload());
        return success;
    }

    Status readHeaderRecord()
    {
        const auto kind = Kind(m_reader.getUnsignShort());
        m_reader.skip(1);
        const qint64 dataSize = m_reader.byte() - headerPrefixSize;

        // Text is read in whole two-byte units, so a size of 7 takes 6 bytes.
        if (QString *field = textField(m_book, kind)) {
            *field = stringWithData(m_reader.bytes(dataSize / 2 * 2)).trimmed();
            return success;
        }

        switch (kind) {
        case Kind::Type:
            m_book.umdType = m_reader.byte();
            m_reader.skip(2);
            if (m_book.umdType != textType)
                return Failure{"It's not a text umd file!"};
            return success;
        case Kind::ContentId:
            m_book.contentId = m_reader.getInt();
            return success;
        case Kind::ContentLength:
            // Stored in bytes, kept in UTF-16 units: 10,000 becomes 5,000.
            m_book.contentLength = m_reader.getInt() / 2;
            return success;
        case Kind::End:
            m_book.fileSize = m_reader.getInt();
            m_hasEnded = true;
            return success;
        case Kind::LicenceKey:
            m_reader.skip(licenceKeySize);
            return success;
        case Kind::Cover:
            m_reader.skip(1);
            return readCompanion(kind);
        case Kind::PageTable:
            m_reader.skip(2);
            return readCompanion(kind);
        case Kind::BlockTable:
        case Kind::ChapterOffsets:
        case Kind::ChapterTitles:
            return readCompanion(kind);
        default:
            return Failure{"UMD: a header record is of an unknown kind"};
        }
    }

    /// Reads the data record that belongs to a header record; the two carry the same check.
    Status readCompanion(Kind kind)
    {
        const quint32 check = m_reader.getInt();
        m_reader.skip(sizeof dataTag);
        if (m_reader.getInt() != check)
            return Failure{"It's not a umd file!"};

        // The payload is read for every kind, even for the block and page tables whose content is
        // dropped, to bring the reader to the next record.
        const QByteArrayView payload = readPayload();
        if (kind == Kind::Cover)
            m_cover = payload;
        if (kind == Kind::ChapterOffsets)
            takeOffsets(payload);
        if (kind == Kind::ChapterTitles)
            return takeTitles(payload);
        return success;
    }

    // The stored length counts the prefix in front of the payload too, so that part is taken off.
    QByteArrayView readPayload() { return m_reader.bytes(m_reader.getInt() - dataPrefixSize); }

    // Turns byte offsets into UTF-16 units, 2,400 into 1,200, and sets the chapter count that
    // takeTitles() reads up to. The offsets record therefore has to come before the titles.
    void takeOffsets(QByteArrayView payload)
    {
        m_book.offsets = ByteReader(payload).getInts();
        for (qint64 &offset : m_book.offsets)
            offset /= 2;
        m_book.chapterNumber = m_book.offsets.size();
    }

    Status takeTitles(QByteArrayView payload)
    {
        ByteReader titles(payload);
        m_book.chapterTitles.clear();
        // Each title is a length byte followed by that many bytes. Bytes left over after the last
        // chapter's title are ignored, and the failure test ends the loop when the titles run out.
        while (m_book.chapterTitles.size() < m_book.chapterNumber) {
            m_book.chapterTitles.append(stringWithData(titles.bytes(titles.byte())));
            if (titles.hasFailed())
                return Failure{"UMD: the file has fewer chapter titles than chapters"};
        }
        return success;
    }

    ByteReader m_reader;
    UMD m_book;
    std::optional<QByteArrayView> m_cover;
    QList<QByteArrayView> m_textBlocks;
    bool m_hasEnded = false;
};

} // namespace

Result<UmdFile> parseUmd(QByteArrayView data)
{
    return UmdWalk(data).run();
}

} // namespace ql
