#pragma once

// Plain C++ with no Qt, since quillane-unpack opens CHM files with it too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct chmFile;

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

    /// Whether the file's own index can be followed to an end.
    bool hasSoundIndex() const { return m_hasSoundIndex; }

    /// Whether the directory lists the objects that compressed pages are read through.
    bool hasCompressedSection() const;

    /// A well-formed directory of `size` bytes that lists only the objects of the compressed
    /// section; empty when they are not all known or do not fit.
    std::string compressionDirectory(std::uint64_t size) const;

private:
    void parseChunk(std::string_view chunk, unsigned density);
    static bool isSoundIndexChunk(std::string_view chunk, std::size_t number);
    void add(std::string path, const ChmEntry &entry);

    std::unordered_map<std::string, ChmEntry> m_entries;
    std::unordered_map<std::string, std::string> m_byFoldedPath;
    std::vector<std::string> m_paths;
    std::uint32_t m_chunkSize = 0;
    bool m_hasSoundIndex = false;
};

/// A CHM file opened for reading: chmlib's handle, which decompresses, and our own directory, which
/// finds the objects. When the directory lost what chmlib needs to decompress, chmlib is given a
/// copy of the file whose directory is mended, held in memory.
class ChmFile
{
public:
    /// Null when the file is no CHM file or cannot be read.
    static std::optional<ChmFile> open(const char *path);

    /// Whether the file has a CHM file's header but ends before the directory that it names does,
    /// so that nothing in it can be found.
    static bool endsBeforeDirectory(const char *path);

    ChmFile(ChmFile &&other) noexcept;
    ChmFile &operator=(ChmFile &&other) noexcept;
    ~ChmFile();

    const ChmDirectory &directory() const { return m_directory; }

    /// Fills `buffer` with the object's bytes from its start; the number read, 0 for none, also
    /// for an object whose bytes, or whose compressed blocks, lie past the end of the file.
    std::int64_t read(const ChmEntry &entry, unsigned char *buffer) const;

    /// Whether the file ends before its directory or its compressed section does, as a download
    /// that stopped early leaves it. The objects before the cut can still be read.
    bool isCutShort() const { return m_size < m_declaredEnd; }

private:
    ChmFile(chmFile *handle, ChmDirectory directory);

    /// Learns where the sections lie in the file, and where each compressed block ends.
    void locateSections(std::string_view header, const ChmDirectory::Span &directory);
    bool liesInFile(const ChmEntry &entry) const;

    struct Closer
    {
        void operator()(chmFile *handle) const;
    };

    std::unique_ptr<chmFile, Closer> m_handle;
    ChmDirectory m_directory;
    bool m_canDecompress = false;
    std::uint64_t m_size = 0;
    /// Where the directory or the compressed section says the file ends.
    std::uint64_t m_declaredEnd = 0;
    /// Where the stored section begins, and the compressed one within it.
    std::uint64_t m_storedStart = 0;
    std::uint64_t m_compressedStart = 0;
    std::uint64_t m_blockLength = 0;
    /// The end of each compressed block, from the start of the compressed section.
    std::vector<std::uint64_t> m_blockEnds;
};

} // namespace ql
