/*
 * Tells an office kind from a document's bytes or from its extension. The first bytes either
 * settle rich text at once or choose one of two container readers. A reader lists the names in its
 * container, maps each to a kind and answers only when the recognised names agree. Numbers in the
 * file are read through numberAt(), which gives nothing where the bytes end too early. Both
 * readers work on a view of the bytes without unpacking any part, so the bytes must stay in place
 * during the call.
 */
#include "Platform/Documents/OfficeKind.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace ql {

namespace {

/// A little-endian number at the offset, or nothing where the bytes end first.
template<typename Number>
std::optional<Number> numberAt(QByteArrayView bytes, quint64 offset)
{
    // Subtracting from the size, instead of adding to the offset, keeps a huge offset from
    // wrapping round and passing the test.
    if (offset > quint64(bytes.size()) || quint64(bytes.size()) - offset < sizeof(Number))
        return std::nullopt;
    Number value = 0;
    // The bytes D0 CF give 0xCFD0. The cast to quint8 matters where char is signed: a byte above
    // 0x7F would otherwise set all the higher bits as well.
    for (std::size_t byte = 0; byte < sizeof(Number); ++byte)
        value |= Number(quint8(bytes[qsizetype(offset + byte)])) << (8 * byte);
    return value;
}

bool holdsAt(QByteArrayView bytes, quint64 offset, QByteArrayView mark)
{
    // The offset is tested first because sliced() requires one within the view; a mark cut short
    // by the end simply does not match.
    return offset <= quint64(bytes.size()) && bytes.sliced(qsizetype(offset)).startsWith(mark);
}

/// The one kind that the parts of a file name, or Unknown when they name none or several.
class KindsFound
{
public:
    void add(OfficeKind kind)
    {
        if (kind != OfficeKind::Unknown)
            m_kinds.insert(int(kind));
    }

    // Repeated names of one kind count once, so "Workbook" beside "Book" is still a spreadsheet,
    // while "Workbook" beside "WordDocument" gives Unknown.
    OfficeKind onlyKind() const
    {
        return m_kinds.size() == 1 ? OfficeKind(*m_kinds.begin()) : OfficeKind::Unknown;
    }

private:
    QSet<int> m_kinds;
};

/// Compound files, the container of the binary formats: a header, a table that chains sectors
/// (itself found through a list of its sectors) and a directory that is a tree of entries.
namespace compound {

constexpr QByteArrayView mark("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qsizetype headerSize = 512;
// Greater values are not sector numbers but marks, such as the end of a chain or an unused place.
constexpr quint32 lastRegularSector = 0xFFFF'FFFA;
constexpr quint32 noEntry = 0xFFFF'FFFF;
constexpr quint32 headerTableSectors = 109;
constexpr quint32 entrySize = 128;
constexpr quint32 nameBytes = 64;

enum HeaderField : quint32 {
    SectorShift = 0x1E,
    TableSectorCount = 0x2C,
    FirstDirectorySector = 0x30,
    FirstListSector = 0x44,
    ListSectorCount = 0x48,
    TableSectorList = 0x4C,
};

enum EntryField : quint32 {
    NameLength = 0x40,
    Type = 0x42,
    LeftSibling = 0x44,
    RightSibling = 0x48,
    Child = 0x4C,
};

enum class EntryType : quint8 { Stream = 2, Root = 5 };

// Holds a view, not a copy, so it must not outlive the bytes. Sectors are found in two steps: the
// chaining table is gathered first, and then the directory's chain is followed through it.
class File
{
public:
    /// Nothing unless the header and the directory's chain hold.
    static std::optional<File> open(QByteArrayView bytes)
    {
        if (bytes.size() < headerSize || !bytes.startsWith(mark))
            return std::nullopt;
        const std::optional<quint16> shift = numberAt<quint16>(bytes, SectorShift);
        // Sectors are 512 or 4096 bytes. A missing shift equals neither and is refused here too,
        // so the dereference below has a value.
        if (shift != 9 && shift != 12)
            return std::nullopt;
        File file(bytes, quint32(1) << *shift);
        // The order matters: following the directory's chain needs the table sectors.
        if (!file.readTableSectors() || !file.readDirectoryChain())
            return std::nullopt;
        return file;
    }

    /// The names of the streams that lie directly in the root, whose left and right siblings
    /// form a tree under the root's child.
    QStringList rootStreamNames() const
    {
        // Entry 0 is the root. Only its child is followed, so the streams inside a nested storage,
        // such as an embedded workbook, do not count.
        const std::optional<quint64> root = entryOffset(0);
        if (!root || numberAt<quint8>(m_bytes, *root + Type) != quint8(EntryType::Root))
            return {};
        QStringList names;
        QSet<quint32> seen;
        // A list of waiting entries takes the place of recursion, so a long run of siblings cannot
        // exhaust the stack.
        std::vector<quint32> waiting{numberAt<quint32>(m_bytes, *root + Child).value_or(noEntry)};
        while (!waiting.empty()) {
            const quint32 id = waiting.back();
            waiting.pop_back();
            const std::optional<quint64> entry = id == noEntry ? std::nullopt : entryOffset(id);
            // Skipping entries already seen ends the walk when damaged siblings point back at each
            // other.
            if (!entry || seen.contains(id))
                continue;
            seen.insert(id);
            if (numberAt<quint8>(m_bytes, *entry + Type) == quint8(EntryType::Stream))
                names.append(nameAt(*entry));
            // Siblings are followed from entries of any type, since a storage may stand between
            // two streams in the tree.
            for (const EntryField sibling : {LeftSibling, RightSibling})
                waiting.push_back(numberAt<quint32>(m_bytes, *entry + sibling).value_or(noEntry));
        }
        return names;
    }

private:
    File(QByteArrayView bytes, quint32 sectorSize)
        : m_bytes(bytes)
        , m_sectorSize(sectorSize)
        , m_sectorCount((quint64(bytes.size()) + sectorSize - 1) / sectorSize - 1)
    {}

    // The header takes the place of one whole sector, so sector 0 starts at 512 or 4096.
    quint64 sectorOffset(quint32 sector) const { return (quint64(sector) + 1) * m_sectorSize; }
    quint32 numbersPerSector() const { return m_sectorSize / 4; }

    /// The sectors of the chaining table: the first ones are listed in the header, the rest in a
    /// chain of list sectors, each of which ends with the next one's number.
    bool readTableSectors()
    {
        const quint32 count = numberAt<quint32>(m_bytes, TableSectorCount).value_or(0);
        // A table cannot have more sectors than the file, which also bounds the memory that a
        // false count could claim.
        if (count == 0 || count > m_sectorCount)
            return false;
        for (quint32 index = 0; index < std::min(count, headerTableSectors); ++index)
            m_tableSectors.push_back(*numberAt<quint32>(m_bytes, TableSectorList + 4 * index));
        quint32 list = numberAt<quint32>(m_bytes, FirstListSector).value_or(noEntry);
        const quint32 lists = numberAt<quint32>(m_bytes, ListSectorCount).value_or(0);
        // With 200 table sectors, 109 come from the header and 91 from the first list sector,
        // which has room for 127 if sectors are 512 bytes. Each round adds numbers, so a looped
        // list ends as well.
        for (quint32 read = 0; read < lists && m_tableSectors.size() < count; ++read) {
            if (list > lastRegularSector)
                return false;
            const quint64 start = sectorOffset(list);
            for (quint32 index = 0; index + 1 < numbersPerSector(); ++index) {
                if (m_tableSectors.size() < count)
                    m_tableSectors.push_back(
                        numberAt<quint32>(m_bytes, start + 4 * index).value_or(noEntry));
            }
            list =
                numberAt<quint32>(m_bytes, start + 4 * (numbersPerSector() - 1)).value_or(noEntry);
        }
        return m_tableSectors.size() == count;
    }

    std::optional<quint32> nextSector(quint32 sector) const
    {
        // With 128 numbers in a sector, the successor of sector 300 is number 44 in table sector
        // 2.
        const quint32 tableSector = sector / numbersPerSector();
        if (tableSector >= m_tableSectors.size() || m_tableSectors[tableSector] > lastRegularSector)
            return std::nullopt;
        return numberAt<quint32>(m_bytes, sectorOffset(m_tableSectors[tableSector])
                                              + 4 * quint64(sector % numbersPerSector()));
    }

    /// A chain that runs longer than the file has sectors has looped.
    bool readDirectoryChain()
    {
        std::optional<quint32> sector = numberAt<quint32>(m_bytes, FirstDirectorySector);
        while (sector && *sector <= lastRegularSector) {
            if (m_directory.size() >= m_sectorCount)
                return false;
            m_directory.push_back(*sector);
            sector = nextSector(*sector);
        }
        // The chain must end with a mark; one that breaks off because its next number cannot be
        // read is refused.
        return sector.has_value() && !m_directory.empty();
    }

    std::optional<quint64> entryOffset(quint32 id) const
    {
        const quint32 perSector = m_sectorSize / entrySize;
        if (id / perSector >= m_directory.size())
            return std::nullopt;
        // With sectors of 512 bytes holding 4 entries, entry 5 is the second one in the
        // directory's second sector, 128 bytes from its start.
        const quint64 offset =
            sectorOffset(m_directory[id / perSector]) + (id % perSector) * entrySize;
        if (offset + entrySize > quint64(m_bytes.size()))
            return std::nullopt;
        return offset;
    }

    /// UTF-16 of at most 31 units and the nul that ends them.
    QString nameAt(quint64 entry) const
    {
        // The length is in bytes and includes the nul: "Workbook" has 18, so 8 units are read. The
        // cap keeps a false length inside the name field, which entryOffset() has found to lie
        // within the file.
        const quint16 length = std::min<quint16>(
            numberAt<quint16>(m_bytes, entry + NameLength).value_or(0), nameBytes);
        QString name;
        for (quint64 unit = 0; unit + 1 < length / 2; ++unit)
            name.append(QChar(*numberAt<quint16>(m_bytes, entry + 2 * unit)));
        return name;
    }

    QByteArrayView m_bytes;
    quint32 m_sectorSize;
    quint64 m_sectorCount;
    std::vector<quint32> m_tableSectors;
    std::vector<quint32> m_directory;
};

OfficeKind kindOfStream(const QString &name)
{
    const auto is = [&](QLatin1String stream) {
        return name.compare(stream, Qt::CaseInsensitive) == 0;
    };
    if (is(QLatin1String("WordDocument")))
        return OfficeKind::WordBinary;
    if (is(QLatin1String("Workbook")) || is(QLatin1String("Book")))
        return OfficeKind::SpreadsheetBinary;
    if (is(QLatin1String("PowerPoint Document")))
        return OfficeKind::PresentationBinary;
    return OfficeKind::Unknown;
}

OfficeKind kindOf(QByteArrayView bytes)
{
    const std::optional<File> file = File::open(bytes);
    if (!file)
        return OfficeKind::Unknown;
    KindsFound kinds;
    for (const QString &name : file->rootStreamNames())
        kinds.add(kindOfStream(name));
    return kinds.onlyKind();
}

} // namespace compound

/// ZIP packages, the container of the XML formats, read through the central directory at their
/// end, which names every part.
namespace package {

constexpr QByteArrayView localHeader("PK\3\4");
constexpr QByteArrayView directoryEnd("PK\5\6");
constexpr QByteArrayView wideDirectoryEnd("PK\6\6");
constexpr QByteArrayView wideDirectoryEndLocator("PK\6\7");
constexpr QByteArrayView directoryEntry("PK\1\2");
constexpr qsizetype directoryEndSize = 22;
constexpr qsizetype longestComment = 0xFFFF;
constexpr qsizetype locatorSize = 20;
constexpr quint64 entryHeaderSize = 46;

struct CentralDirectory
{
    quint64 offset = 0;
    quint64 entries = 0;
};

/// Archives of more than 65,535 parts or 4 GiB say where their directory lies in a wider record.
std::optional<CentralDirectory> wideDirectory(QByteArrayView bytes, qsizetype end)
{
    const qsizetype locator = end - locatorSize;
    if (locator < 0 || !holdsAt(bytes, locator, wideDirectoryEndLocator))
        return std::nullopt;
    // A record offset that cannot be read becomes the largest number, which the next test refuses.
    const quint64 record = numberAt<quint64>(bytes, locator + 8).value_or(~quint64(0));
    if (!holdsAt(bytes, record, wideDirectoryEnd))
        return std::nullopt;
    return CentralDirectory{.offset = numberAt<quint64>(bytes, record + 48).value_or(0),
                            .entries = numberAt<quint64>(bytes, record + 32).value_or(0)};
}

std::optional<CentralDirectory> centralDirectory(QByteArrayView bytes)
{
    if (!bytes.startsWith(localHeader) || bytes.size() < directoryEndSize)
        return std::nullopt;
    // The end record is followed only by a comment of at most 65,535 bytes, so a mark found
    // earlier than that is not accepted.
    const qsizetype earliest =
        std::max<qsizetype>(0, bytes.size() - directoryEndSize - longestComment);
    // The search starts where the whole record still fits, so both numbers below can be read
    // without a test. Finding nothing gives -1, which is below any earliest position.
    const qsizetype end = bytes.lastIndexOf(directoryEnd, bytes.size() - directoryEndSize);
    if (end < earliest)
        return std::nullopt;
    const quint16 entries = *numberAt<quint16>(bytes, end + 10);
    const quint32 offset = *numberAt<quint32>(bytes, end + 16);
    // Either field at its greatest value means that the real number did not fit and stands in the
    // wider record.
    if (entries == 0xFFFF || offset == 0xFFFF'FFFF)
        return wideDirectory(bytes, end);
    return CentralDirectory{.offset = offset, .entries = entries};
}

QStringList partNames(QByteArrayView bytes)
{
    const std::optional<CentralDirectory> directory = centralDirectory(bytes);
    if (!directory)
        return {};
    QStringList names;
    quint64 offset = directory->offset;
    // The stated number of entries is only an upper limit: the first entry that does not hold ends
    // the loop, and the names before it are kept.
    for (quint64 entry = 0; entry < directory->entries; ++entry) {
        const std::optional<quint16> nameLength = numberAt<quint16>(bytes, offset + 28);
        const std::optional<quint16> extraLength = numberAt<quint16>(bytes, offset + 30);
        const std::optional<quint16> commentLength = numberAt<quint16>(bytes, offset + 32);
        if (!holdsAt(bytes, offset, directoryEntry) || !nameLength || !extraLength || !commentLength
            || offset + entryHeaderSize + *nameLength > quint64(bytes.size()))
            break;
        names.append(
            QString::fromUtf8(bytes.sliced(qsizetype(offset + entryHeaderSize), *nameLength)));
        // The three variable fields follow the fixed header: "[Content_Types].xml" without extra
        // data or comment moves on by 46 + 19 = 65 bytes.
        offset += entryHeaderSize + *nameLength + *extraLength + *commentLength;
    }
    return names;
}

OfficeKind kindOfPart(const QString &name)
{
    // Only a folder tells the kind, so a file called "word" at the top level does not count. Just
    // the first folder is looked at: a workbook at "word/embeddings/" speaks for a text document.
    if (!name.contains('/'))
        return OfficeKind::Unknown;
    const QString folder = name.section('/', 0, 0).toLower();
    if (folder == QLatin1String("word"))
        return OfficeKind::WordXml;
    if (folder == QLatin1String("xl"))
        return OfficeKind::SpreadsheetXml;
    if (folder == QLatin1String("ppt"))
        return OfficeKind::PresentationXml;
    return OfficeKind::Unknown;
}

/// A package that lists the types of its parts, with its main part in the folder of its kind.
OfficeKind kindOf(QByteArrayView bytes)
{
    const QStringList names = partNames(bytes);
    // Without this list, any ZIP archive with a folder called "word" would pass for a document.
    if (!names.contains(QLatin1String("[Content_Types].xml"), Qt::CaseInsensitive))
        return OfficeKind::Unknown;
    KindsFound kinds;
    for (const QString &name : names)
        kinds.add(kindOfPart(name));
    return kinds.onlyKind();
}

} // namespace package

constexpr QByteArrayView richTextMark("{\\rtf");

} // namespace

// Once a container's mark matches, its reader has the last word; Unknown then leaves the caller to
// go by the extension.
OfficeKind officeKindOfContent(QByteArrayView bytes)
{
    if (bytes.startsWith(compound::mark))
        return compound::kindOf(bytes);
    if (bytes.startsWith(package::localHeader))
        return package::kindOf(bytes);
    if (bytes.startsWith(richTextMark))
        return OfficeKind::RichText;
    return OfficeKind::Unknown;
}

// The lookup is exact: the extension must come in lower case and without its dot, so "DOCX" gives
// Unknown.
OfficeKind officeKindOfExtension(const QString &extension)
{
    static const QHash<QString, OfficeKind> kinds{
        {"doc", OfficeKind::WordBinary},         {"docx", OfficeKind::WordXml},
        {"xls", OfficeKind::SpreadsheetBinary},  {"xlsx", OfficeKind::SpreadsheetXml},
        {"ppt", OfficeKind::PresentationBinary}, {"pptx", OfficeKind::PresentationXml},
    };
    return kinds.value(extension, OfficeKind::Unknown);
}

} // namespace ql
