#include "LocalBooks/Chm/ChmCompressedSection.h"

#include "LocalBooks/Chm/ChmBytes.h"
#include "LocalBooks/Chm/ChmDirectory.h"

#include <cstdlib>
#include <cstring>

#include <mspack.h>
#include <unistd.h>

namespace ql {

using chm::readU32;
using chm::readU64;

namespace {

/// The reset interval of the control data; null for one that the decompressor cannot work with.
std::optional<std::uint64_t> resetIntervalOf(std::string_view controlData)
{
    // Its size, signature, version, reset interval and window.
    constexpr std::size_t controlDataSize = 24;
    constexpr std::string_view signature = "LZXC";
    constexpr std::uint32_t versionCountingBlocks = 2;
    constexpr unsigned smallestWindowBits = 15;
    constexpr unsigned largestWindowBits = 21;
    if (controlData.size() < controlDataSize || controlData.substr(4, 4) != signature)
        return std::nullopt;
    std::uint64_t resetInterval = readU32(controlData, 12);
    std::uint64_t window = readU32(controlData, 16);
    if (readU32(controlData, 8) == versionCountingBlocks) {
        resetInterval *= ChmCompression::blockLength;
        window *= ChmCompression::blockLength;
    }
    const bool isPowerOfTwo = window != 0 && (window & (window - 1)) == 0;
    const unsigned bits = isPowerOfTwo ? unsigned(__builtin_ctzll(window)) : 0;
    if (bits < smallestWindowBits || bits > largestWindowBits || resetInterval == 0
        || resetInterval % ChmCompression::blockLength != 0)
        return std::nullopt;
    return resetInterval;
}

/// Where each block ends; null for a table that the decompressor would refuse or that does not
/// fit its object.
std::optional<std::vector<std::uint64_t>> blockEndsOf(std::string_view resetTable)
{
    // How many blocks, how long each offset is, where the offsets begin, the compressed length
    // and the length of a block.
    constexpr std::size_t resetTableSize = 40;
    constexpr std::size_t blockCountField = 4;
    constexpr std::size_t entrySizeField = 8;
    constexpr std::size_t offsetsField = 12;
    constexpr std::size_t compressedLengthField = 24;
    constexpr std::size_t blockLengthField = 32;
    if (resetTable.size() < resetTableSize
        || readU64(resetTable, blockLengthField) != ChmCompression::blockLength)
        return std::nullopt;
    const std::uint64_t count = readU32(resetTable, blockCountField);
    const std::uint64_t entrySize = readU32(resetTable, entrySizeField);
    const std::uint64_t offsets = readU32(resetTable, offsetsField);
    if ((entrySize != 4 && entrySize != 8) || offsets > resetTable.size()
        || count > (resetTable.size() - offsets) / entrySize)
        return std::nullopt;
    std::vector<std::uint64_t> blockEnds;
    for (std::uint64_t block = 1; block < count; ++block) {
        const std::size_t at = std::size_t(offsets + block * entrySize);
        blockEnds.push_back(entrySize == 8 ? readU64(resetTable, at) : readU32(resetTable, at));
    }
    blockEnds.push_back(readU64(resetTable, compressedLengthField));
    return blockEnds;
}

} // namespace

std::optional<ChmCompression> ChmCompression::parse(std::string_view controlData,
                                                    std::string_view resetTable,
                                                    std::string_view spanInfo)
{
    constexpr std::size_t spanInfoSize = 8;
    const std::optional<std::uint64_t> resetInterval = resetIntervalOf(controlData);
    if (!resetInterval)
        return std::nullopt;
    ChmCompression compression{.resetInterval = *resetInterval,
                               .blockEnds = blockEndsOf(resetTable)};
    if (!compression.blockEnds && spanInfo.size() != spanInfoSize)
        return std::nullopt;
    return compression;
}

namespace {

// libmspack reads and writes through files that we define. The names that it opens them by are
// these structures, each beginning with an empty string, should it ever take a name for a name.

struct Source
{
    char name[1] = {};
    int descriptor = -1;
    std::uint64_t size = 0;
};

struct Target
{
    char name[1] = {};
    unsigned char *buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t written = 0;
};

enum class FileKind : bool { Input, Output };

struct File
{
    FileKind kind;
    const Source *source = nullptr;
    std::uint64_t position = 0;
    Target *target = nullptr;
};

File *fileOf(mspack_file *file)
{
    return reinterpret_cast<File *>(file);
}

mspack_file *openFile(mspack_system *, const char *name, int mode)
{
    if (mode == MSPACK_SYS_OPEN_READ)
        return reinterpret_cast<mspack_file *>(
            new File{.kind = FileKind::Input, .source = reinterpret_cast<const Source *>(name)});
    if (mode == MSPACK_SYS_OPEN_WRITE)
        return reinterpret_cast<mspack_file *>(
            new File{.kind = FileKind::Output,
                     .target = reinterpret_cast<Target *>(const_cast<char *>(name))});
    return nullptr;
}

void closeFile(mspack_file *file)
{
    delete fileOf(file);
}

int readFile(mspack_file *handle, void *buffer, int bytes)
{
    File *file = fileOf(handle);
    if (file->kind != FileKind::Input || bytes < 0)
        return -1;
    const std::uint64_t left = file->source->size - std::min(file->source->size, file->position);
    const std::size_t wanted = std::size_t(std::min<std::uint64_t>(std::uint64_t(bytes), left));
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t read = pread(file->source->descriptor, static_cast<char *>(buffer) + done,
                                   wanted - done, off_t(file->position + done));
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        done += std::size_t(read);
    }
    file->position += done;
    return int(done);
}

/// Never past the object's length, whatever the stream says.
int writeFile(mspack_file *handle, void *buffer, int bytes)
{
    File *file = fileOf(handle);
    if (file->kind != FileKind::Output || bytes < 0)
        return -1;
    Target &target = *file->target;
    if (std::size_t(bytes) > target.capacity - target.written)
        return -1;
    std::memcpy(target.buffer + target.written, buffer, std::size_t(bytes));
    target.written += std::size_t(bytes);
    return bytes;
}

int seekFile(mspack_file *handle, off_t offset, int mode)
{
    File *file = fileOf(handle);
    if (file->kind != FileKind::Input)
        return -1;
    std::int64_t base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR)
        base = std::int64_t(file->position);
    else if (mode == MSPACK_SYS_SEEK_END)
        base = std::int64_t(file->source->size);
    else if (mode != MSPACK_SYS_SEEK_START)
        return -1;
    const std::int64_t position = base + std::int64_t(offset);
    if (position < 0 || std::uint64_t(position) > file->source->size)
        return -1;
    file->position = std::uint64_t(position);
    return 0;
}

off_t tellFile(mspack_file *handle)
{
    return off_t(fileOf(handle)->position);
}

/// Its warnings are of the damage that the caller sees as bytes not read.
void ignoreMessage(mspack_file *, const char *, ...) {}

void *allocate(mspack_system *, std::size_t bytes)
{
    return std::malloc(bytes);
}

void release(void *memory)
{
    std::free(memory);
}

void copyBytes(void *from, void *to, std::size_t bytes)
{
    std::memmove(to, from, bytes);
}

mspack_system systemOfOurFiles()
{
    return {openFile,      closeFile, readFile, writeFile, seekFile, tellFile,
            ignoreMessage, allocate,  release,  copyBytes, nullptr};
}

struct DecompressorCloser
{
    void operator()(mschm_decompressor *decompressor) const
    {
        mspack_destroy_chm_decompressor(decompressor);
    }
};

} // namespace

struct ChmCompressedSection::State
{
    mspack_system system = systemOfOurFiles();
    Source source;
    mschmd_header header{};
    mschmd_file content{};
    mschmd_file controlData{};
    mschmd_file resetTable{};
    mschmd_file spanInfo{};
    std::uint64_t resetInterval = 0;
    std::unique_ptr<mschm_decompressor, DecompressorCloser> decompressor;
    /// Where the decompressor's stream stands, when it is known.
    std::optional<std::uint64_t> streamAt;

    mschmd_file storedFile(const ChmEntry &entry)
    {
        return {nullptr, &header.sec0.base, off_t(entry.start), off_t(entry.length), nullptr};
    }

    /// Where a fresh decompressor begins to reach the offset: the reset before it, or the start
    /// of the stream when the file has no reset table.
    std::uint64_t freshStartOf(std::uint64_t offset) const
    {
        if (resetTable.length == 0 || resetInterval == 0)
            return 0;
        return offset / resetInterval * resetInterval;
    }
};

ChmCompressedSection::ChmCompressedSection(int descriptor, const ChmSectionObjects &objects,
                                           std::uint64_t resetInterval)
    : m_state(std::make_unique<State>())
{
    State &state = *m_state;
    state.source.descriptor = descriptor;
    state.source.size = objects.fileSize;
    state.resetInterval = resetInterval;
    // Only what decompressing needs: libmspack is given the section's objects and never reads the
    // directory, which is ours to read.
    mschmd_header &header = state.header;
    header.filename = state.source.name;
    header.length = off_t(objects.fileSize);
    header.sec0.base = {&header, 0};
    header.sec0.offset = off_t(objects.storedStart);
    header.sec1.base = {&header, 1};
    // An object that the file lacks is given as an empty one, which libmspack passes over, rather
    // than left for it to look up in the directory.
    const ChmEntry none;
    state.content = state.storedFile(*objects.content);
    state.controlData = state.storedFile(*objects.controlData);
    state.resetTable = state.storedFile(objects.resetTable ? *objects.resetTable : none);
    state.spanInfo = state.storedFile(objects.spanInfo ? *objects.spanInfo : none);
    header.sec1.content = &state.content;
    header.sec1.control = &state.controlData;
    header.sec1.rtable = &state.resetTable;
    header.sec1.spaninfo = &state.spanInfo;
}

ChmCompressedSection::~ChmCompressedSection() = default;

std::int64_t ChmCompressedSection::read(const ChmEntry &entry, unsigned char *buffer)
{
    State &state = *m_state;
    // An object reads the same whatever was read before it. Going on from where the stream
    // stands gives what a fresh start gives only when that start lies behind it: from a reset
    // past it, a fresh start passes over what lies before the reset, damaged or not, and has less
    // to do. A read that failed leaves the stream nowhere.
    const bool goesOn = state.streamAt && entry.start >= *state.streamAt
                        && state.freshStartOf(entry.start) <= *state.streamAt;
    if (!goesOn)
        state.decompressor.reset();
    if (!state.decompressor) {
        state.decompressor.reset(mspack_create_chm_decompressor(&state.system));
        state.streamAt.reset();
        if (!state.decompressor)
            return 0;
    }
    Target target{.buffer = buffer, .capacity = std::size_t(entry.length)};
    mschmd_file file{nullptr, &state.header.sec1.base, off_t(entry.start), off_t(entry.length),
                     nullptr};
    const int status = state.decompressor->extract(state.decompressor.get(), &file, target.name);
    if (status == MSPACK_ERR_OK)
        state.streamAt = entry.start + entry.length;
    else
        state.streamAt.reset();
    return std::int64_t(target.written);
}

} // namespace ql
