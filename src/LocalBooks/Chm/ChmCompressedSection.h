#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ql {

struct ChmEntry;

/// How the compressed section of a CHM file is laid out, from its control data and its reset
/// table: where its blocks end and how often the decompressor starts afresh.
struct ChmCompression
{
    static constexpr std::uint64_t blockLength = 0x8000;
    /// The length of output after which the stream starts afresh.
    std::uint64_t resetInterval = 0;
    /// The end of each compressed block, from the start of the compressed section. Without the
    /// table, whose object may be lost, the stream is read from its start.
    std::optional<std::vector<std::uint64_t>> blockEnds;

    /// Null when the decompressor could not work with them: control data of a window or an
    /// interval it does not know, or neither a reset table that fits its object nor the span
    /// info object, which tells the length of a stream read from its start.
    static std::optional<ChmCompression>
    parse(std::string_view controlData, std::string_view resetTable, std::string_view spanInfo);
};

/// Where the objects that the compressed section is read through lie in the file.
struct ChmSectionObjects
{
    std::uint64_t storedStart = 0;
    std::uint64_t fileSize = 0;
    const ChmEntry *content = nullptr;
    const ChmEntry *controlData = nullptr;
    /// Null when the file has none that can be used.
    const ChmEntry *resetTable = nullptr;
    const ChmEntry *spanInfo = nullptr;
};

/// Decompresses objects of a CHM file's compressed section. Each object is written to its buffer
/// only as far as the stream produces it, and a damaged block ends it there: no byte that the
/// stream did not write is ever counted as read. Not for use by two threads at once.
class ChmCompressedSection
{
public:
    /// Reads through `descriptor`, which must stay open while this lives.
    ChmCompressedSection(int descriptor, const ChmSectionObjects &objects,
                         std::uint64_t resetInterval);
    ~ChmCompressedSection();
    ChmCompressedSection(const ChmCompressedSection &) = delete;
    ChmCompressedSection &operator=(const ChmCompressedSection &) = delete;

    /// The number of the object's first bytes written to `buffer`, which holds its length.
    std::int64_t read(const ChmEntry &entry, unsigned char *buffer);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace ql
