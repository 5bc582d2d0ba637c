#include "LocalBooks/Chm/ChmDirectory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ql {

namespace {

// The layout of the file's header, of the directory's header and of a listing chunk.
constexpr std::string_view fileSignature = "ITSF";
constexpr std::size_t directoryOffsetField = 0x48;
constexpr std::size_t directoryLengthField = 0x50;
constexpr std::string_view directorySignature = "ITSP";
constexpr std::size_t directoryHeaderSize = 0x54;
constexpr std::size_t chunkSizeField = 0x10;
constexpr std::size_t densityField = 0x14;
constexpr std::size_t depthField = 0x18;
constexpr std::size_t rootChunkField = 0x1C;
constexpr std::size_t firstChunkField = 0x20;
constexpr std::size_t lastChunkField = 0x24;
constexpr std::size_t chunkCountField = 0x2C;
constexpr std::string_view listingSignature = "PMGL";
constexpr std::string_view indexSignature = "PMGI";
constexpr std::size_t indexHeaderSize = 8;
constexpr std::size_t listingHeaderSize = 0x14;
constexpr std::size_t quickReferenceSize = 2;

constexpr std::uint32_t usualChunkSize = 0x1000;
constexpr std::uint32_t smallestChunkSize = 0x200;
constexpr std::uint32_t largestChunkSize = 0x10000;
constexpr unsigned usualDensity = 2;
constexpr unsigned largestDensity = 8;
/// A directory larger than this is taken for a damaged header.
constexpr std::uint64_t largestDirectory = 64ULL << 20;
constexpr std::size_t largestPath = CHM_MAX_PATHLEN;

/// In the order in which chmlib looks them up as it opens a file, stopping at the first it misses.
constexpr std::string_view storagePaths[] = {
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable",
    "::DataSpace/Storage/MSCompressed/Content",
    "::DataSpace/Storage/MSCompressed/ControlData",
};

std::uint32_t readU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

std::uint64_t readU64(std::string_view bytes, std::size_t at)
{
    return readU32(bytes, at) | std::uint64_t(readU32(bytes, at + 4)) << 32;
}

void writeU32(std::string &bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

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
        if (length > m_entries.size() - m_at)
            return std::nullopt;
        const std::string_view bytes = m_entries.substr(m_at, std::size_t(length));
        m_at += std::size_t(length);
        return bytes;
    }

private:
    std::string_view m_entries;
    std::size_t m_at;
};

/// A name as the compiler writes them: a path from the top, or a name of the file's own storage.
bool isPlausiblePath(std::string_view path)
{
    if (path.empty() || (path.front() != '/' && path.front() != ':'))
        return false;
    return std::ranges::none_of(path, [](char c) { return std::uint8_t(c) < 0x20; });
}

struct ParsedEntry
{
    std::string path;
    ChmEntry entry;
};

std::optional<ParsedEntry> readEntry(EntryReader &reader)
{
    const std::optional<std::uint64_t> pathLength = reader.number();
    if (!pathLength || *pathLength > largestPath)
        return std::nullopt;
    const std::optional<std::string_view> path = reader.bytes(*pathLength);
    const std::optional<std::uint64_t> section = reader.number();
    const std::optional<std::uint64_t> start = reader.number();
    const std::optional<std::uint64_t> length = reader.number();
    if (!path || !section || !start || !length || !isPlausiblePath(*path) || *section > 1)
        return std::nullopt;
    return ParsedEntry{std::string(*path), {*section, *start, *length}};
}

std::string folded(std::string_view path)
{
    std::string folded(path);
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

void appendNumber(std::string &bytes, std::uint64_t value)
{
    std::array<char, 10> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = char(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count > 1)
        bytes += char(digits[--count] | 0x80);
    bytes += digits[0];
}

std::uint64_t sizeOf(int descriptor)
{
    struct stat status
    {};
    return fstat(descriptor, &status) == 0 ? std::uint64_t(status.st_size) : 0;
}

std::string readAt(int descriptor, std::uint64_t offset, std::uint64_t length)
{
    std::string bytes(std::size_t(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read =
            pread(descriptor, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (read <= 0)
            break;
        done += std::size_t(read);
    }
    bytes.resize(done);
    return bytes;
}

bool writeAll(int descriptor, const char *bytes, std::size_t length, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < length) {
        const ssize_t written =
            pwrite(descriptor, bytes + done, length - done, off_t(offset + done));
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

bool copyAll(int from, int to, std::uint64_t size)
{
    constexpr std::size_t step = 1 << 20;
    for (std::uint64_t offset = 0; offset < size; offset += step) {
        const std::string bytes =
            readAt(from, offset, std::min<std::uint64_t>(step, size - offset));
        if (bytes.empty() || !writeAll(to, bytes.data(), bytes.size(), offset))
            return false;
    }
    return true;
}

/// The file with its directory replaced, in memory, opened by chmlib.
chmFile *openMended(int original, std::uint64_t size, const ChmDirectory::Span &span,
                    const std::string &directory)
{
    const int copy = memfd_create("quillane-chm", MFD_CLOEXEC);
    if (copy < 0)
        return nullptr;
    chmFile *handle = nullptr;
    if (copyAll(original, copy, size)
        && writeAll(copy, directory.data(), directory.size(), span.offset)) {
        const std::string path = "/proc/self/fd/" + std::to_string(copy);
        handle = chm_open(path.c_str());
    }
    // chmlib holds a descriptor of its own.
    close(copy);
    return handle;
}

/// Looks up no more than chmlib did as it opened the file, so that a loop in the file's index,
/// which would have held the opening, cannot hold this.
bool canDecompress(chmFile *handle)
{
    return std::ranges::all_of(storagePaths, [&](std::string_view path) {
        chmUnitInfo unit{};
        return chm_resolve_object(handle, std::string(path).c_str(), &unit) == CHM_RESOLVE_SUCCESS;
    });
}

} // namespace

std::optional<ChmDirectory::Span> ChmDirectory::spanOfDirectory(std::string_view header)
{
    if (header.size() < headerSize || !header.starts_with(fileSignature))
        return std::nullopt;
    const Span span{readU64(header, directoryOffsetField), readU64(header, directoryLengthField)};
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
    const std::uint32_t chunkSize = readU32(directory, chunkSizeField);
    const bool isUsable = directory.starts_with(directorySignature)
                          && chunkSize >= smallestChunkSize && chunkSize <= largestChunkSize;
    parsed.m_chunkSize = isUsable ? chunkSize : usualChunkSize;
    const std::uint32_t density = readU32(directory, densityField);
    const std::string_view chunks = directory.substr(directoryHeaderSize);
    const std::size_t count = chunks.size() / parsed.m_chunkSize;
    const std::int32_t root = std::int32_t(readU32(directory, rootChunkField));
    parsed.m_hasSoundIndex = isUsable && root < std::int32_t(count);
    for (std::size_t chunk = 0; chunk < count; ++chunk) {
        const std::string_view bytes =
            chunks.substr(chunk * parsed.m_chunkSize, parsed.m_chunkSize);
        parsed.parseChunk(bytes, density <= largestDensity ? density : usualDensity);
        parsed.m_hasSoundIndex = parsed.m_hasSoundIndex && isSoundIndexChunk(bytes, chunk);
    }
    return parsed;
}

/// Whether an index chunk, if that is what it is, leads only to chunks before it, as compilers
/// write them, so that a lookup through the index cannot go round in a loop.
bool ChmDirectory::isSoundIndexChunk(std::string_view chunk, std::size_t number)
{
    if (!chunk.starts_with(indexSignature))
        return true;
    const std::size_t freeSpace = readU32(chunk, 4);
    if (freeSpace > chunk.size() - indexHeaderSize)
        return false;
    EntryReader reader(chunk.substr(indexHeaderSize, chunk.size() - indexHeaderSize - freeSpace),
                       0);
    while (!reader.atEnd()) {
        const std::optional<std::uint64_t> nameLength = reader.number();
        if (!nameLength || !reader.bytes(*nameLength))
            return false;
        const std::optional<std::uint64_t> child = reader.number();
        if (!child || *child >= number)
            return false;
    }
    return true;
}

void ChmDirectory::parseChunk(std::string_view chunk, unsigned density)
{
    if (!chunk.starts_with(listingSignature))
        return;
    const std::size_t freeSpace = readU32(chunk, 4);
    const std::size_t end = freeSpace <= chunk.size() - listingHeaderSize
                                ? chunk.size() - freeSpace
                                : chunk.size() - quickReferenceSize;
    const std::string_view entries = chunk.substr(listingHeaderSize, end - listingHeaderSize);

    // The chunk ends with the offsets of every few entries, read backwards from its count, where
    // reading can start again after a damaged entry.
    std::vector<std::size_t> restarts;
    const std::size_t entryCount =
        std::uint8_t(chunk[chunk.size() - 2]) | std::uint8_t(chunk[chunk.size() - 1]) << 8;
    const std::size_t restartCount =
        std::min(entryCount / ((1U << density) + 1),
                 (chunk.size() - listingHeaderSize) / quickReferenceSize - 1);
    for (std::size_t i = 1; i <= restartCount; ++i) {
        const std::size_t at = chunk.size() - quickReferenceSize * (i + 1);
        const std::size_t restart = std::uint8_t(chunk[at]) | std::uint8_t(chunk[at + 1]) << 8;
        if (restart < entries.size())
            restarts.push_back(restart);
    }
    std::ranges::sort(restarts);

    EntryReader reader(entries, 0);
    while (!reader.atEnd()) {
        const std::size_t entryStart = reader.position();
        if (std::optional<ParsedEntry> parsed = readEntry(reader)) {
            add(std::move(parsed->path), parsed->entry);
            continue;
        }
        const auto restart = std::ranges::upper_bound(restarts, entryStart);
        if (restart == restarts.end())
            return;
        reader = EntryReader(entries, *restart);
    }
}

void ChmDirectory::add(std::string path, const ChmEntry &entry)
{
    if (!m_entries.emplace(path, entry).second)
        return;
    m_byFoldedPath.emplace(folded(path), path);
    m_paths.push_back(std::move(path));
}

const ChmEntry *ChmDirectory::find(std::string_view path) const
{
    auto exact = m_entries.find(std::string(path));
    if (exact != m_entries.end())
        return &exact->second;
    const auto other = m_byFoldedPath.find(folded(path));
    return other == m_byFoldedPath.end() ? nullptr : &m_entries.at(other->second);
}

bool ChmDirectory::hasCompressedSection() const
{
    return std::ranges::all_of(
        storagePaths, [&](std::string_view path) { return m_entries.contains(std::string(path)); });
}

std::string ChmDirectory::compressionDirectory(std::uint64_t size) const
{
    if (!hasCompressedSection() || size < directoryHeaderSize + m_chunkSize)
        return {};
    std::string header(directoryHeaderSize, '\0');
    header.replace(0, directorySignature.size(), directorySignature);
    writeU32(header, 4, 1);
    writeU32(header, 8, directoryHeaderSize);
    writeU32(header, 0x0C, 0x0A);
    writeU32(header, chunkSizeField, m_chunkSize);
    writeU32(header, densityField, usualDensity);
    writeU32(header, depthField, 1);
    writeU32(header, rootChunkField, std::uint32_t(-1));
    writeU32(header, firstChunkField, 0);
    writeU32(header, lastChunkField, 0);
    writeU32(header, 0x28, std::uint32_t(-1));
    writeU32(header, chunkCountField, 1);
    writeU32(header, 0x44, directoryHeaderSize);

    std::string entries;
    for (const std::string_view path : storagePaths) {
        const ChmEntry &entry = m_entries.at(std::string(path));
        appendNumber(entries, path.size());
        entries += path;
        appendNumber(entries, entry.section);
        appendNumber(entries, entry.start);
        appendNumber(entries, entry.length);
    }
    std::string chunk(m_chunkSize, '\0');
    chunk.replace(0, listingSignature.size(), listingSignature);
    writeU32(chunk, 4, std::uint32_t(m_chunkSize - listingHeaderSize - entries.size()));
    writeU32(chunk, 0x0C, std::uint32_t(-1));
    writeU32(chunk, 0x10, std::uint32_t(-1));
    chunk.replace(listingHeaderSize, entries.size(), entries);
    chunk[m_chunkSize - 2] = char(std::size(storagePaths));

    std::string directory = header + chunk;
    directory.resize(std::size_t(size), '\0');
    return directory;
}

namespace {

// The layout of the reset table, which says where each compressed block begins.
constexpr std::size_t resetTableSize = 40;
constexpr std::size_t resetBlockCountField = 4;
constexpr std::size_t resetOffsetsField = 12;
constexpr std::size_t compressedLengthField = 24;
constexpr std::size_t blockLengthField = 32;

/// The first bytes of a stored object, through chmlib; empty when it has fewer.
std::string storedBytes(chmFile *handle, const ChmEntry *entry, std::size_t count)
{
    if (!entry || entry->section != 0 || entry->length < count)
        return {};
    std::string bytes(count, '\0');
    chmUnitInfo unit{};
    unit.start = entry->start;
    unit.length = count;
    auto *target = reinterpret_cast<unsigned char *>(bytes.data());
    return chm_retrieve_object(handle, &unit, target, 0, LONGINT64(count)) == LONGINT64(count)
               ? bytes
               : std::string();
}

/// Whether chmlib's decompressor can work with the file's control data and reset table. chmlib
/// accepts some that it then divides by zero with, whose blocks it would allocate gigabytes for,
/// or whose window its decompressor refuses and is read through all the same.
bool hasUsableDecompressor(chmFile *handle, const ChmDirectory &directory)
{
    constexpr std::size_t controlDataSize = 24;
    constexpr unsigned smallestWindowBits = 15;
    constexpr unsigned largestWindowBits = 21;
    constexpr std::uint32_t sizeUnit = 0x8000;
    constexpr std::uint64_t largestBlock = 1U << largestWindowBits;
    const std::string control =
        storedBytes(handle, directory.find(storagePaths[2]), controlDataSize);
    const std::string resetTable =
        storedBytes(handle, directory.find(storagePaths[0]), resetTableSize);
    // chmlib keeps blocks of this length in memory, some at a time.
    const std::uint64_t blockLength =
        resetTable.empty() ? 0 : readU64(resetTable, blockLengthField);
    if (control.empty() || blockLength == 0 || blockLength > largestBlock)
        return false;
    std::uint32_t resetInterval = readU32(control, 12);
    std::uint32_t window = readU32(control, 16);
    if (readU32(control, 8) == 2) {
        resetInterval *= sizeUnit;
        window *= sizeUnit;
    }
    const unsigned bits = window ? unsigned(__builtin_ctz(window)) : 0;
    if (bits < smallestWindowBits || bits > largestWindowBits)
        return false;
    const std::uint32_t blocksPerReset = resetInterval / (window / 2) * readU32(control, 20);
    return blocksPerReset != 0;
}

} // namespace

std::optional<ChmFile> ChmFile::open(const char *path)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const std::uint64_t size = sizeOf(descriptor);
    std::optional<ChmFile> file;
    const std::string header = readAt(descriptor, 0, ChmDirectory::headerSize);
    if (const std::optional<ChmDirectory::Span> span = ChmDirectory::spanOfDirectory(header)) {
        const std::uint64_t length = std::min(span->length, size - std::min(size, span->offset));
        ChmDirectory directory = ChmDirectory::parse(readAt(descriptor, span->offset, length));
        // chmlib would follow a loop in the index for ever.
        chmFile *handle = directory.hasSoundIndex() ? chm_open(path) : nullptr;
        // A damaged directory may hide the compressed section from chmlib, which finds it only
        // through the directory's index.
        if ((!handle || !canDecompress(handle)) && directory.hasCompressedSection()) {
            const std::string mended = directory.compressionDirectory(length);
            chmFile *mendedHandle =
                mended.empty() ? nullptr : openMended(descriptor, size, *span, mended);
            if (mendedHandle) {
                if (handle)
                    chm_close(handle);
                handle = mendedHandle;
            }
        }
        if (handle) {
            file = ChmFile(handle, std::move(directory));
            file->m_canDecompress = hasUsableDecompressor(handle, file->m_directory);
            file->m_size = size;
            file->locateSections(header, *span);
        }
    }
    close(descriptor);
    return file;
}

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

ChmFile::ChmFile(chmFile *handle, ChmDirectory directory)
    : m_handle(handle)
    , m_directory(std::move(directory))
{}

ChmFile::ChmFile(ChmFile &&other) noexcept = default;
ChmFile &ChmFile::operator=(ChmFile &&other) noexcept = default;
ChmFile::~ChmFile() = default;

void ChmFile::Closer::operator()(chmFile *handle) const
{
    chm_close(handle);
}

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
    const ChmEntry *compressed = m_directory.find(storagePaths[1]);
    if (!compressed || compressed->section != 0)
        return;
    m_compressedStart = m_storedStart + compressed->start;
    if (m_compressedStart < m_storedStart || compressed->length > UINT64_MAX - m_compressedStart)
        return;
    m_declaredEnd = std::max(m_declaredEnd, m_compressedStart + compressed->length);

    const ChmEntry *resetTable = m_directory.find(storagePaths[0]);
    if (!resetTable || resetTable->length > m_size)
        return;
    const std::string table =
        storedBytes(m_handle.get(), resetTable, std::size_t(resetTable->length));
    if (table.size() < resetTableSize)
        return;
    const std::uint64_t count = readU32(table, resetBlockCountField);
    const std::uint64_t offsets = readU32(table, resetOffsetsField);
    if (offsets > table.size() || count > (table.size() - offsets) / 8)
        return;
    m_blockLength = readU64(table, blockLengthField);
    for (std::uint64_t block = 1; block < count; ++block)
        m_blockEnds.push_back(readU64(table, std::size_t(offsets + block * 8)));
    m_blockEnds.push_back(readU64(table, compressedLengthField));
}

bool ChmFile::liesInFile(const ChmEntry &entry) const
{
    if (entry.length == 0)
        return true;
    if (entry.section == 0) {
        const std::uint64_t start = m_storedStart + entry.start;
        return start >= m_storedStart && start <= m_size && entry.length <= m_size - start;
    }
    if (m_blockLength == 0 || entry.length > UINT64_MAX - entry.start)
        return false;
    const std::uint64_t lastBlock = (entry.start + entry.length - 1) / m_blockLength;
    return lastBlock < m_blockEnds.size()
           && m_blockEnds[lastBlock] <= m_size - std::min(m_size, m_compressedStart);
}

std::int64_t ChmFile::read(const ChmEntry &entry, unsigned char *buffer) const
{
    if ((entry.section != 0 && !m_canDecompress) || !liesInFile(entry))
        return 0;
    chmUnitInfo unit{};
    unit.start = entry.start;
    unit.length = entry.length;
    unit.space = int(entry.section);
    return chm_retrieve_object(m_handle.get(), &unit, buffer, 0, LONGINT64(entry.length));
}

} // namespace ql
