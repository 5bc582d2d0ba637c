#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LocalBooks/Chm/ChmCompressedSection.h"

namespace ql {

/// Where one object of a CHM file lies: in the stored section (0) or the compressed one (1), at an
/// offset within that section.
struct ChmEntry
{
    std::uint64_t section = 0;
    std::uint64_t start = 0;
    std::uint64_t length = 0;
};

/// The list of a CHM file's objects, read from every listing chunk in turn rather than through the
/// file's index or the chain of its chunks. A damaged entry costs only the entries up to its
/// chunk's next quick-reference point, and a damaged chunk only its own entries, so a file whose
/// directory is partly unreadable keeps the rest, and no loop in an index can hold a lookup.
class ChmDirectory
{
public:
    /// Where the directory lies in the file, from the file's header.
    struct Span
    {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    static constexpr std::size_t headerSize = 0x60;
    /// Null when the bytes are no CHM file's header.
    static std::optional<Span> spanOfDirectory(std::string_view header);

    /// The directory from its own bytes, its header first. Bytes that make no sense give no
    /// entries.
    static ChmDirectory parse(std::string_view directory);

    /// The entry of exactly this path, else of the path with ASCII letters of another case, as the
    /// file's own index compares them.
    const ChmEntry *find(std::string_view path) const;
    bool isEmpty() const { return m_entries.empty(); }
    /// In the order of the file.
    const std::vector<std::string> &paths() const { return m_paths; }

private:
    void parseChunk(std::string_view chunk, unsigned density);
    void add(std::string path, const ChmEntry &entry);

    std::unordered_map<std::string, ChmEntry> m_entries;
    std::unordered_map<std::string, std::string> m_byFoldedPath;
    std::vector<std::string> m_paths;
};

/// A CHM file opened for reading: our own directory, which finds the objects, stored objects read
/// as they lie and compressed ones through ChmCompressedSection.
class ChmFile
{
public:
    /// Null when the file is no CHM file, cannot be read, or lists no object.
    static std::optional<ChmFile> open(const char *path);

    /// Whether the file has a CHM file's header but ends before the directory that it names does,
    /// so that nothing in it can be found.
    static bool endsBeforeDirectory(const char *path);

    ChmFile(ChmFile &&other) noexcept;
    ChmFile &operator=(ChmFile &&other) noexcept;
    ~ChmFile();

    const ChmDirectory &directory() const { return m_directory; }

    /// Fills `buffer`, which holds the object's length, with its bytes from its start; the number
    /// read, 0 for none, also for an object whose bytes, or whose compressed blocks, lie past the
    /// end of the file. A damaged compressed block ends the object before it. Not for use by two
    /// threads at once.
    std::int64_t read(const ChmEntry &entry, unsigned char *buffer) const;

    /// Whether the file ends before its directory or its compressed section does, as a download
    /// that stopped early leaves it. The objects before the cut can still be read.
    bool isCutShort() const { return m_size < m_declaredEnd; }

private:
    ChmFile(int descriptor, ChmDirectory directory);

    /// Learns where the sections lie in the file, and how the compressed one can be read.
    void locateSections(std::string_view header, const ChmDirectory::Span &directory);
    bool liesInFile(const ChmEntry &entry) const;
    std::string storedBytes(const ChmEntry *entry) const;

    /// Closed with the file.
    struct Descriptor
    {
        explicit Descriptor(int value)
            : value(value)
        {}
        Descriptor(Descriptor &&other) noexcept
            : value(std::exchange(other.value, -1))
        {}
        Descriptor &operator=(Descriptor &&other) noexcept
        {
            std::swap(value, other.value);
            return *this;
        }
        ~Descriptor();
        int value;
    };

    Descriptor m_descriptor;
    ChmDirectory m_directory;
    std::uint64_t m_size = 0;
    /// Where the directory or the compressed section says the file ends.
    std::uint64_t m_declaredEnd = 0;
    /// Where the stored section begins, and the compressed one within it.
    std::uint64_t m_storedStart = 0;
    std::uint64_t m_compressedStart = 0;
    /// Null when the compressed section cannot be read.
    std::optional<ChmCompression> m_compression;
    std::unique_ptr<ChmCompressedSection> m_compressed;
};

} // namespace ql
