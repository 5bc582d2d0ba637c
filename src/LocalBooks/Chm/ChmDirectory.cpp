/*
 * Opens a CHM file, lists the objects that its directory names and reads their bytes, keeping what
 * it can of a damaged or shortened directory. Opening goes from the fixed header to the
 * directory's span, then chunk by chunk through the entries, and last to the objects that set up
 * decompression. That last step works on the file size and the directory, so both must be in place
 * before it. A caller looks a path up and hands the entry to the read, which takes stored objects
 * straight from the descriptor and passes compressed ones to the decompressor. Every read first
 * checks the entry against the file's real size.
 */
#include "LocalBooks/Chm/ChmDirectory.h"

#include "LocalBooks/Chm/ChmBytes.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ql {

using chm::readU32;
using chm::readU64;

namespace {

// The layout of the file's header, of the directory's header and of a listing chunk.
constexpr std::string_view fileSignature = "ITSF";
constexpr std::size_t directoryOffsetField = 0x48;
constexpr std::size_t directoryLengthField = 0x50;
constexpr std::string_view directorySignature = "ITSP";
constexpr std::size_t directoryHeaderSize = 0x54;
constexpr std::size_t chunkSizeField = 0x10;
constexpr std::size_t densityField = 0x14;
constexpr std::string_view listingSignature = "PMGL";
constexpr std::size_t listingHeaderSize = 0x14;
constexpr std::size_t quickReferenceSize = 2;

constexpr std::uint32_t usualChunkSize = 0x1000;
// Larger than a listing header and the final count together, so the subtractions from the chunk's
// size in parseChunk cannot wrap.
constexpr std::uint32_t smallestChunkSize = 0x200;
constexpr std::uint32_t largestChunkSize = 0x10000;
constexpr unsigned usualDensity = 2;
// The density is a shift count, so this bound keeps the shift defined: 8 already means one restart
// for every 257 entries.
constexpr unsigned largestDensity = 8;
/// A directory larger than this is taken for a damaged header.
constexpr std::uint64_t largestDirectory = 64ULL << 20;
/// Longer names are taken for damage.
constexpr std::size_t largestPath = 512;

// The stored objects that the compressed section is read through.
constexpr std::string_view resetTablePath =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
constexpr std::string_view contentPath = "::DataSpace/Storage/MSCompressed/Content";
constexpr std::string_view controlDataPath = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view spanInfoPath = "::DataSpace/Storage/MSCompressed/SpanInfo";
/// Larger control data or reset tables are taken for damage.
constexpr std::uint64_t largestSectionObject = 1 << 20;

/// Reads the entries of one listing chunk, a field at a time, never past its end.
class EntryReader
{
public:
    EntryReader(std::string_view entries, std::size_t at)
        : m_entries(entries)
        , m_at(at)
    {}

    std::size_t position() const { return m_at; }
    bool atEnd() const { return m_at >= m_entries.size(); }

    /// The big-endian base-128 numbers of the format; null past the end or beyond 64 bits.
    std::optional<std::uint64_t> number()
    {
        // Nine groups of seven bits make 63, so the shift never pushes a set bit out. The bytes
        // 0x81 0x00 give 1, then 1 << 7 | 0 = 128.
        constexpr int longest = 9;
        std::uint64_t value = 0;
        for (int length = 0; length < longest && m_at < m_entries.size(); ++length) {
            const auto byte = std::uint8_t(m_entries[m_at++]);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return value;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> bytes(std::uint64_t length)
    {
        // Compared with what is left rather than added to the position, since a damaged length
        // near the top of 64 bits would wrap the sum and pass.
        if (length > m_entries.size() - m_at)
            return std::nullopt;
        const std::string_view bytes = m_entries.substr(m_at, std::size_t(length));
        m_at += std::size_t(length);
        return bytes;
    }

private:
    // A view only: the directory's bytes must outlive the reader.
    std::string_view m_entries;
    std::size_t m_at;
};

/// A name as the compiler writes them: a path from the top, or a name of the file's own storage.
bool isPlausiblePath(std::string_view path)
{
    // After damage the reader may start in the middle of an entry, and this check turns away much
    // of what it would then take for a name.
    if (path.empty() || (path.front() != '/' && path.front() != ':'))
        return false;
    return std::ranges::none_of(path, [](char c) { return std::uint8_t(c) < 0x20; });
}

struct ParsedEntry
{
    std::string path;
    ChmEntry entry;
};

// Reads the name's length, the name, the section, the start and the length, in the order in which
// they are stored. On failure the reader is left wherever it stopped, so the caller must move it
// to a known entry before reading on.
std::optional<ParsedEntry> readEntry(EntryReader &reader)
{
    const std::optional<std::uint64_t> pathLength = reader.number();
    if (!pathLength || *pathLength > largestPath)
        return std::nullopt;
    const std::optional<std::string_view> path = reader.bytes(*pathLength);
    const std::optional<std::uint64_t> section = reader.number();
    const std::optional<std::uint64_t> start = reader.number();
    const std::optional<std::uint64_t> length = reader.number();
    // Section 0 is stored as it is and section 1 is compressed; the rest of the code knows no
    // other.
    if (!path || !section || !start || !length || !isPlausiblePath(*path) || *section > 1)
        return std::nullopt;
    return ParsedEntry{std::string(*path), {*section, *start, *length}};
}

// Lowers ASCII letters only, whatever the locale, and leaves the bytes of other characters alone:
// "/Index.HTM" becomes "/index.htm".
std::string folded(std::string_view path)
{
    std::string folded(path);
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

std::uint64_t sizeOf(int descriptor)
{
    struct stat status
    {};
    // A size of 0 on failure makes every object that has a length count as outside the file.
    return fstat(descriptor, &status) == 0 ? std::uint64_t(status.st_size) : 0;
}

/// The number of bytes read, fewer than asked for where the file ends.
std::size_t readInto(int descriptor, std::uint64_t offset, std::size_t length, char *bytes)
{
    std::size_t done = 0;
    while (done < length) {
        // pread leaves the descriptor's own position alone, so these reads and those of the
        // decompressor, which share it, do not disturb each other. An error ends the loop as the
        // end of the file does.
        const ssize_t read = pread(descriptor, bytes + done, length - done, off_t(offset + done));
        if (read <= 0)
            break;
        done += std::size_t(read);
    }
    return done;
}

std::string readAt(int descriptor, std::uint64_t offset, std::uint64_t length)
{
    // The whole length is allocated before anything is read, so callers must bound a length that
    // comes from the file.
    std::string bytes(std::size_t(length), '\0');
    bytes.resize(readInto(descriptor, offset, bytes.size(), bytes.data()));
    return bytes;
}

} // namespace

std::optional<ChmDirectory::Span> ChmDirectory::spanOfDirectory(std::string_view header)
{
    if (header.size() < headerSize || !header.starts_with(fileSignature))
        return std::nullopt;
    const Span span{readU64(header, directoryOffsetField), readU64(header, directoryLengthField)};
    // The sum is smaller than the offset only when it wraps past 64 bits.
    if (span.length < directoryHeaderSize || span.offset > span.offset + span.length)
        return std::nullopt;
    return Span{span.offset, std::min(span.length, largestDirectory)};
}

ChmDirectory ChmDirectory::parse(std::string_view directory)
{
    ChmDirectory parsed;
    if (directory.size() < directoryHeaderSize)
        return parsed;
    // Whatever of the header is damaged has a usual value to stand in for it.
    const std::uint32_t declaredChunkSize = readU32(directory, chunkSizeField);
    // A damaged signature casts doubt on the chunk size beside it, so both must hold before the
    // declared size is used.
    const bool isUsable = directory.starts_with(directorySignature)
                          && declaredChunkSize >= smallestChunkSize
                          && declaredChunkSize <= largestChunkSize;
    const std::uint32_t chunkSize = isUsable ? declaredChunkSize : usualChunkSize;
    const std::uint32_t density = readU32(directory, densityField);
    const std::string_view chunks = directory.substr(directoryHeaderSize);
    // Only whole chunks are parsed. With chunks of 0x1000 bytes, 0x2800 bytes after the header
    // give two, and the last 0x800 are passed over.
    for (std::size_t chunk = 0; chunk < chunks.size() / chunkSize; ++chunk)
        parsed.parseChunk(chunks.substr(chunk * chunkSize, chunkSize),
                          density <= largestDensity ? density : usualDensity);
    return parsed;
}

void ChmDirectory::parseChunk(std::string_view chunk, unsigned density)
{
    // Chunks of other kinds hold no entries to list.
    if (!chunk.starts_with(listingSignature))
        return;
    const std::size_t freeSpace = readU32(chunk, 4);
    // The free space counts back from the chunk's end. In a chunk of 4096 bytes, 96 free ones put
    // the end at 4000 and leave 3980 bytes of entries after the header. An impossible value gives
    // up only the final count, and the entries are read as far as they make sense.
    const std::size_t end = freeSpace <= chunk.size() - listingHeaderSize
                                ? chunk.size() - freeSpace
                                : chunk.size() - quickReferenceSize;
    const std::string_view entries = chunk.substr(listingHeaderSize, end - listingHeaderSize);

    // The chunk ends with the offsets of every few entries, read backwards from its count, where
    // reading can start again after a damaged entry.
    std::vector<std::size_t> restarts;
    const std::size_t entryCount =
        std::uint8_t(chunk[chunk.size() - 2]) | std::uint8_t(chunk[chunk.size() - 1]) << 8;
    // Density 2 means a restart for every 5 entries, so 23 entries have 4. The second bound keeps
    // a damaged count from leading back into the listing header: a chunk of 4096 bytes has room
    // for 2037 offsets, the last of them at byte 20.
    const std::size_t restartCount =
        std::min(entryCount / ((1U << density) + 1),
                 (chunk.size() - listingHeaderSize) / quickReferenceSize - 1);
    for (std::size_t i = 1; i <= restartCount; ++i) {
        const std::size_t at = chunk.size() - quickReferenceSize * (i + 1);
        // Counted from the first entry, not from the start of the chunk, which is why it is held
        // against the length of the entries.
        const std::size_t restart = std::uint8_t(chunk[at]) | std::uint8_t(chunk[at + 1]) << 8;
        if (restart < entries.size())
            restarts.push_back(restart);
    }
    // The search below needs them in order, and damaged offsets may come in any.
    std::ranges::sort(restarts);

    EntryReader reader(entries, 0);
    while (!reader.atEnd()) {
        const std::size_t entryStart = reader.position();
        if (std::optional<ParsedEntry> parsed = readEntry(reader)) {
            add(std::move(parsed->path), parsed->entry);
            continue;
        }
        // Strictly after the start of the entry that failed, so each restart moves forward and the
        // loop ends. A failure at 300 with restarts at 120, 260 and 410 goes on from 410; with
        // none left, the rest of this chunk is given up and the next one is still parsed.
        const auto restart = std::ranges::upper_bound(restarts, entryStart);
        if (restart == restarts.end())
            return;
        reader = EntryReader(entries, *restart);
    }
}

void ChmDirectory::add(std::string path, const ChmEntry &entry)
{
    // The first entry of a name wins; a later duplicate changes nothing. The path is copied here
    // and below, and moved only at its last use.
    if (!m_entries.emplace(path, entry).second)
        return;
    m_byFoldedPath.emplace(folded(path), path);
    m_paths.push_back(std::move(path));
}

// An exact match comes first, so names that differ only in case stay distinct; otherwise the first
// one added under the folded name is taken. The pointer leads into the directory and is good only
// while that entry stays there.
const ChmEntry *ChmDirectory::find(std::string_view path) const
{
    auto exact = m_entries.find(std::string(path));
    if (exact != m_entries.end())
        return &exact->second;
    const auto other = m_byFoldedPath.find(folded(path));
    return other == m_byFoldedPath.end() ? nullptr : &m_entries.at(other->second);
}

std::optional<ChmFile> ChmFile::open(const char *path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // From here on the file owns the descriptor, so the early returns below close it.
    ChmFile file(descriptor, {});
    file.m_size = sizeOf(descriptor);
    const std::string header = readAt(descriptor, 0, ChmDirectory::headerSize);
    const std::optional<ChmDirectory::Span> span = ChmDirectory::spanOfDirectory(header);
    if (!span)
        return std::nullopt;
    // Cut to what the file holds: with a size of 1000, an offset of 900 and a declared length of
    // 500, 100 bytes are read. An offset past the end leaves 0 rather than wrapping, and the empty
    // directory is refused below.
    const std::uint64_t length =
        std::min(span->length, file.m_size - std::min(file.m_size, span->offset));
    file.m_directory = ChmDirectory::parse(readAt(descriptor, span->offset, length));
    if (file.m_directory.isEmpty())
        return std::nullopt;
    // Given the declared span, not the shortened length, because older files count the stored
    // section from its end.
    file.locateSections(header, *span);
    return file;
}

// Tells a file cut short inside or before its directory from one that is no CHM file: false when
// it cannot be opened or its header is not recognised.
bool ChmFile::endsBeforeDirectory(const char *path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const std::optional<ChmDirectory::Span> span =
        ChmDirectory::spanOfDirectory(readAt(descriptor, 0, ChmDirectory::headerSize));
    const std::uint64_t size = sizeOf(descriptor);
    close(descriptor);
    return span && size - std::min(size, span->offset) < span->length;
}

ChmFile::ChmFile(int descriptor, ChmDirectory directory)
    : m_descriptor(descriptor)
    , m_directory(std::move(directory))
{}

ChmFile::ChmFile(ChmFile &&other) noexcept = default;
ChmFile &ChmFile::operator=(ChmFile &&other) noexcept = default;
ChmFile::~ChmFile() = default;

ChmFile::Descriptor::~Descriptor()
{
    if (value >= 0)
        close(value);
}

/// A stored object of the compressed section's own, whole; empty when it is missing, too large
/// or does not lie in the file.
std::string ChmFile::storedBytes(const ChmEntry *entry) const
{
    // The length is checked before readAt allocates it. Only stored objects will do, since these
    // are needed before anything can be decompressed.
    if (!entry || entry->section != 0 || entry->length > largestSectionObject
        || !liesInFile(*entry))
        return {};
    return readAt(m_descriptor.value, m_storedStart + entry->start, entry->length);
}

// Each early return leaves the compressed section unset: its objects then count as not in the
// file, while stored ones can still be read.
void ChmFile::locateSections(std::string_view header, const ChmDirectory::Span &directory)
{
    constexpr std::size_t versionField = 4;
    constexpr std::size_t storedStartField = 0x58;
    constexpr std::uint32_t versionWithStoredStart = 3;
    // Older files begin the stored section where the directory ends.
    m_storedStart = readU32(header, versionField) >= versionWithStoredStart
                        ? readU64(header, storedStartField)
                        : directory.offset + directory.length;
    m_declaredEnd = directory.offset + directory.length;
    const ChmEntry *content = m_directory.find(contentPath);
    if (!content || content->section != 0)
        return;
    m_compressedStart = m_storedStart + content->start;
    // Both tests are for sums that wrap, so that later additions to the compressed start can be
    // relied on.
    if (m_compressedStart < m_storedStart || content->length > UINT64_MAX - m_compressedStart)
        return;
    m_declaredEnd = std::max(m_declaredEnd, m_compressedStart + content->length);

    ChmSectionObjects objects{.storedStart = m_storedStart,
                              .fileSize = m_size,
                              .content = content,
                              .controlData = m_directory.find(controlDataPath),
                              .resetTable = m_directory.find(resetTablePath),
                              .spanInfo = m_directory.find(spanInfoPath)};
    const std::string spanInfo = storedBytes(objects.spanInfo);
    m_compression = ChmCompression::parse(storedBytes(objects.controlData),
                                          storedBytes(objects.resetTable), spanInfo);
    if (!m_compression)
        return;
    // A table that could not be used is withheld from the decompressor too, which then reads the
    // stream from its start.
    if (!m_compression->blockEnds)
        objects.resetTable = nullptr;
    if (spanInfo.empty())
        objects.spanInfo = nullptr;
    // The section copies the starts and lengths it needs, so it does not depend on the entries'
    // addresses afterwards.
    m_compressed = std::make_unique<ChmCompressedSection>(m_descriptor.value, objects,
                                                          m_compression->resetInterval);
}

bool ChmFile::liesInFile(const ChmEntry &entry) const
{
    if (entry.length == 0)
        return true;
    if (entry.section == 0) {
        const std::uint64_t start = m_storedStart + entry.start;
        return start >= m_storedStart && start <= m_size && entry.length <= m_size - start;
    }
    if (!m_compression || entry.length > UINT64_MAX - entry.start)
        return false;
    // Without the table, the stream ends where the file does.
    if (!m_compression->blockEnds)
        return true;
    const std::vector<std::uint64_t> &blockEnds = *m_compression->blockEnds;
    // The block of the object's last byte; the length is not 0 here, so the subtraction cannot
    // wrap. A start of 0x7000 and a length of 0x2000 end at 0x8FFF, in block 1, whose end must lie
    // in the file.
    const std::uint64_t lastBlock = (entry.start + entry.length - 1) / ChmCompression::blockLength;
    return lastBlock < blockEnds.size()
           && blockEnds[lastBlock] <= m_size - std::min(m_size, m_compressedStart);
}

// Though const, a compressed read moves the shared decompressor on, so two threads must not read
// from one file at once. The buffer must hold the entry's whole length, and the result may be
// shorter.
std::int64_t ChmFile::read(const ChmEntry &entry, unsigned char *buffer) const
{
    if (!liesInFile(entry) || entry.length == 0)
        return 0;
    if (entry.section == 0) {
        return std::int64_t(readInto(m_descriptor.value, m_storedStart + entry.start,
                                     std::size_t(entry.length), reinterpret_cast<char *>(buffer)));
    }
    if (!m_compressed)
        return 0;
    // If 3000 of 5000 bytes come out, the result is 3000 with a reset table and 0 without one,
    // even though the buffer has been written to.
    const std::int64_t read = m_compressed->read(entry, buffer);
    // Without the table, the part of an object before a cut looks like a whole one.
    return m_compression->blockEnds || read == std::int64_t(entry.length) ? read : 0;
}

} // namespace ql
