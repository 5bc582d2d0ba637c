/*
 * Gathers a help file's title, home page, contents path, index path and text encoding from raw
 * bytes. The window entries are read first and the system records second, both into one
 * ChmMetadata whose fields keep the first non-empty value found, so the order of the two passes
 * decides which source wins. Both go through a bounds-checked reader that keeps null (nothing
 * readable) apart from empty (named, but blank). The encoding comes from a language identifier
 * among the system records and affects only the records after it.
 */
#include "LocalBooks/Chm/ChmMetadata.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <vector>

namespace ql {

namespace {

struct CodePage
{
    const char *name;
    /// Owned: the array behind an initializer_list member ends with the full expression that
    /// made it, which leaves a table of them pointing at nothing.
    std::vector<quint32> identifiers;
};

// Ranges are written out: 1050 to 1052 is 1050, 1051, 1052.
const std::array codePages{
    CodePage{"CP1250", {1029, 1038, 1045, 1048, 1050, 1051, 1052, 1060, 2074}},
    CodePage{"CP1251", {1026, 1049, 1058, 1059, 1070, 1085, 1086, 1092, 2092, 2115, 3098}},
    CodePage{"CP1252", {1027,  1030,  1031,  1033,  1035,  1036,  1039,  1040,  1043,  1044,  1046,
                        1053,  1057,  1069,  1078,  1080,  1081,  1084,  1089,  2055,  2057,  2058,
                        2060,  2064,  2067,  2068,  2070,  2077,  2110,  3079,  3081,  3082,  3084,
                        4103,  4105,  4106,  4108,  5127,  5129,  5130,  5132,  6153,  6154,  7177,
                        7178,  8201,  8202,  9225,  9226,  10249, 10250, 11273, 11274, 12298, 13321,
                        13322, 14346, 15370, 16394, 17418, 18442, 19466, 20490}},
    CodePage{"CP1253", {1032}},
    CodePage{"CP1254", {1055, 1068, 1091}},
    CodePage{"CP1255", {1037}},
    CodePage{"CP1256",
             {1025, 1056, 1065, 2049, 3073, 4097, 5121, 6145, 7169, 8193, 9217, 10241, 11265, 12289,
              13313, 14337, 15361, 16385}},
    CodePage{"CP1257", {1061, 1062, 1063}},
    CodePage{"CP1258", {1066}},
    CodePage{"CP874", {1054}},
    CodePage{"CP932", {1041}},
    CodePage{"CP936", {2052, 4100}},
    CodePage{"CP949", {1042}},
    CodePage{"CP950", {1028, 3076, 5124}},
};

// The fixed 16-bit underlying type lets any code read from a file be cast to this enum, including
// unlisted ones, which then reach the `default` branch of the switch.
enum class SystemCode : quint16 {
    TocFile = 0,
    IndexFile = 1,
    HomePage = 2,
    Title = 3,
    Locale = 4,
    CompiledName = 6,
    CompiledTime = 9,
    InformationTypes = 16,
};

constexpr qsizetype windowsHeaderSize = 8;
constexpr qsizetype windowTitleOffset = 0x14;
constexpr qsizetype windowTocOffset = 0x60;
constexpr qsizetype windowIndexOffset = 0x64;
constexpr qsizetype windowHomeOffset = 0x68;
// The end of the last field read, 0x68 + 4 = 108 bytes, and so the smallest entry size that holds
// all four fields.
constexpr qsizetype windowFieldsEnd = windowHomeOffset + 4;
constexpr qsizetype systemRecordsStart = 4;
constexpr qsizetype systemRecordHeader = 4;
/// Strings are searched no further for their end, so that a file without NULs costs little.
constexpr qsizetype longestString = 4096;

/// Reads little-endian numbers of a byte block; a read past its end gives nothing.
class Bytes
{
public:
    // Keeps a reference, not a copy: the byte array must outlive this reader.
    explicit Bytes(const QByteArray &data)
        : m_data(data)
    {}

    qsizetype size() const { return m_data.size(); }

    std::optional<quint32> u32(qsizetype at) const
    {
        // The subtraction is signed, so a block shorter than the number gives a negative limit and
        // every offset is refused: with 3 bytes, 0 > -1 holds.
        if (at < 0 || at > m_data.size() - 4)
            return std::nullopt;
        return qFromLittleEndian<quint32>(m_data.constData() + at);
    }

    std::optional<quint16> u16(qsizetype at) const
    {
        if (at < 0 || at > m_data.size() - 2)
            return std::nullopt;
        return qFromLittleEndian<quint16>(m_data.constData() + at);
    }

    /// The NUL-ended string at the offset, within `end`; null when it is not in the encoding, or
    /// longer than any title or path.
    QString string(qsizetype at, qsizetype end, const QString &encoding) const
    {
        end = std::min(end, m_data.size());
        if (at < 0 || at >= end)
            return {};
        const QByteArrayView rest(m_data.constData() + at, std::min(end - at, longestString));
        // Without a NUL, a string that reaches `end` is taken whole; one that fills the search
        // limit is refused rather than cut.
        const qsizetype nul = rest.indexOf('\0');
        if (nul < 0 && rest.size() == longestString)
            return {};
        QStringDecoder decoder(encoding.isEmpty() ? QByteArray("UTF-8") : encoding.toLatin1(),
                               QStringDecoder::Flag::Stateless);
        // An encoding name that Qt has no converter for falls back to UTF-8.
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(nul < 0 ? rest : rest.first(nul));
        if (decoder.hasError())
            return {};
        // An empty string comes back as non-null, because callers take null to mean that nothing
        // could be read.
        return text.isNull() ? QString("") : text;
    }

private:
    const QByteArray &m_data;
};

// An empty but non-null value may replace a null one, yet the field still counts as unset, so a
// later source can fill it.
void takeIfUnset(QString &field, const QString &value)
{
    if (field.isEmpty() && !value.isNull())
        field = value;
}

// Each field holds an offset into the strings object. An entry only fills what earlier ones left
// empty, so the title may come from one entry and the contents path from another.
void readWindows(const ChmMetadataObjects &objects, ChmMetadata &metadata)
{
    if (!objects.windows || !objects.strings)
        return;
    const Bytes entries(*objects.windows);
    const Bytes text(*objects.strings);
    const quint32 count = entries.u32(0).value_or(0);
    const quint32 entrySize = entries.u32(4).value_or(0);
    // Also refuses a size of 0, with which the loop below would stay on the same entry for as many
    // turns as `count` claims.
    if (entrySize < windowFieldsEnd)
        return;
    // These strings are read as UTF-8, as no locale is known yet. One that doesn't decode gives
    // null and leaves its field to the system records.
    const auto stringAt = [&](qsizetype entry, qsizetype field) {
        const std::optional<quint32> offset = entries.u32(entry + field);
        return offset ? text.string(qsizetype(*offset), text.size(), {}) : QString();
    };
    for (quint32 index = 0; index < count; ++index) {
        // With entries of 196 bytes, entry 0 starts at 8 and entry 1 at 204.
        const qsizetype entry = windowsHeaderSize + qsizetype(index) * entrySize;
        // `count` comes from the file, so the object's real size ends the loop; an entry cut off
        // at the end is not read.
        if (entry + qsizetype(entrySize) > entries.size())
            break;
        takeIfUnset(metadata.title, stringAt(entry, windowTitleOffset).trimmed());
        takeIfUnset(metadata.tocPath, stringAt(entry, windowTocOffset));
        takeIfUnset(metadata.indexPath, stringAt(entry, windowIndexOffset));
        takeIfUnset(metadata.homePath, stringAt(entry, windowHomeOffset));
        const bool isComplete = !metadata.title.isEmpty() && !metadata.tocPath.isEmpty()
                                && !metadata.indexPath.isEmpty() && !metadata.homePath.isEmpty();
        if (isComplete)
            break;
    }
}

// Walks records of a 16-bit code, a 16-bit length and that many bytes of data. `hasHome` turns
// true for a home page record with a readable string, even an empty one.
void readSystem(const Bytes &system, const ChmMetadataObjects &objects, ChmMetadata &metadata,
                bool &hasHome)
{
    qsizetype start = systemRecordsStart;
    while (start < system.size()) {
        const std::optional<quint16> code = system.u16(start);
        const std::optional<quint16> length = system.u16(start + 2);
        const qsizetype data = start + systemRecordHeader;
        // A record that overruns the object ends the walk, and what earlier records gave is kept.
        if (!code || !length || data + *length > system.size())
            break;
        const qsizetype end = data + *length;
        // Decoded with the encoding known so far: UTF-8 until a locale record has named another.
        // For records holding numbers the result is simply not used.
        const QString value = system.string(data, end, metadata.encodingName);
        switch (SystemCode(*code)) {
        case SystemCode::TocFile:
            takeIfUnset(metadata.tocPath, value);
            break;
        case SystemCode::IndexFile:
            takeIfUnset(metadata.indexPath, value);
            break;
        case SystemCode::HomePage:
            hasHome = hasHome || !value.isNull();
            takeIfUnset(metadata.homePath, value);
            break;
        case SystemCode::Title:
            takeIfUnset(metadata.title, value.trimmed());
            break;
        case SystemCode::Locale:
            // The length check keeps the number within this record, since `u32` alone would read
            // on into the next one.
            if (const std::optional<quint32> lcid = system.u32(data); lcid && *length >= 4) {
                metadata.encodingName = codePageForLCID(*lcid);
                qDebug("SYSTEM LCID: %u, encoding: %s", *lcid,
                       qUtf8Printable(metadata.encodingName));
            }
            break;
        case SystemCode::CompiledName:
            // A compiled name "help" suggests "/help.hhc", taken only if the file holds it and no
            // contents path is set. Once taken, it also stands against a later contents record.
            if (!value.isEmpty() && metadata.tocPath.isEmpty()
                && objects.exist('/' + value + ".hhc"))
                metadata.tocPath = '/' + value + ".hhc";
            if (!value.isEmpty() && metadata.indexPath.isEmpty()
                && objects.exist('/' + value + ".hhk"))
                metadata.indexPath = '/' + value + ".hhk";
            break;
        case SystemCode::CompiledTime:
        case SystemCode::InformationTypes:
            break;
        default:
            qDebug("SYSTEM unhandled value:%d", int(*code));
            break;
        }
        // Moves on by at least the 4 header bytes, even for an empty record, so the walk ends. A
        // record at 4 with 10 bytes of data is followed by one at 18.
        start = end;
    }
}

} // namespace

Result<ChmMetadata> parseChmMetadata(const ChmMetadataObjects &objects, ChmMetadata *partial)
{
    ChmMetadata metadata;
    readWindows(objects, metadata);
    // Tests for null, not empty: a home page named as an empty string counts as named and prevents
    // the search for a default one.
    bool hasHome = !metadata.homePath.isNull();
    if (!objects.system) {
        // `partial` is written only on this path, before any default home page is looked for.
        if (partial)
            *partial = metadata;
        return Failure{"CHM: the file has no /#SYSTEM object"};
    }
    readSystem(Bytes(*objects.system), objects, metadata, hasHome);
    // Turns an empty title, such as one of only spaces, into the null that stands for no title.
    if (metadata.title.isEmpty())
        metadata.title = QString();
    if (!hasHome) {
        metadata.homePath = findHomeForPath("/", objects.exist);
        qDebug("Implicit home: %s", qUtf8Printable(metadata.homePath));
    }
    return metadata;
}

// Matches the whole identifier, not just its language part: 2052 gives "CP936", but 1028 gives
// "CP950".
QString codePageForLCID(quint32 lcid)
{
    for (const CodePage &page : codePages) {
        if (std::find(page.identifiers.begin(), page.identifiers.end(), lcid)
            != page.identifiers.end())
            return QString::fromLatin1(page.name);
    }
    return {};
}

// Codes outside the table get their number behind "windows-": "CP1251" becomes "windows-1251". An
// empty code page gives an empty label.
QByteArray charsetLabelForCodePage(const QString &codePage)
{
    static const QHash<QString, QByteArray> labels{
        {"CP874", "windows-874"}, {"CP932", "shift_jis"}, {"CP936", "gbk"},
        {"CP949", "euc-kr"},      {"CP950", "big5"},
    };
    if (codePage.isEmpty())
        return {};
    if (const auto label = labels.constFind(codePage); label != labels.cend())
        return *label;
    // CP1250 to CP1258.
    return "windows-" + codePage.mid(2).toLatin1();
}

QString findHomeForPath(const QString &folder, const std::function<bool(const QString &)> &exist)
{
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    for (const char *name : {"index.htm", "default.html", "default.htm"}) {
        if (exist(prefix + name))
            return prefix + name;
    }
    // Returned without asking `exist`, so callers may get the path of a page that the file lacks.
    return prefix + "index.html";
}

} // namespace ql
