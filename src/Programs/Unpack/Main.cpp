// quillane-unpack decodes one RAR or 7z archive to its output, in the frames of UnpackProtocol.h.
// It creates no file: the application checks the names and does the writing.

#include "Foundation/Archive/UnpackProtocol.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <archive.h>
#include <archive_entry.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unarr.h>

// g++ and clang say in different ways that they sanitize addresses.
#if defined(__SANITIZE_ADDRESS__)
#define IS_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
// Expands to the test itself, which the #if in confine() evaluates.
#define IS_ADDRESS_SANITIZED __has_feature(address_sanitizer)
#else
#define IS_ADDRESS_SANITIZED 0
#endif

using namespace ql::UnpackProtocol;
using namespace std::string_view_literals;

namespace {

using Buffer = std::array<char, largestFrame>;

// Lowers the hard limit along with the soft one, so that an unprivileged process cannot raise it
// again.
void limit(int resource, rlim_t value)
{
    const rlimit both{value, value};
    setrlimit(resource, &both);
}

// Called before the archive is opened, so the decoding libraries run entirely under these limits.
void confine()
{
    // The kernel kills this process when its parent dies, so no decoder is left running for
    // nobody.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    limit(RLIMIT_CORE, 0);
    // With a limit of zero, a write to a regular file fails. Pipes are not counted, so the output
    // has to be a pipe or the like.
    limit(RLIMIT_FSIZE, 0);
#if !IS_ADDRESS_SANITIZED // The sanitizer reserves terabytes of addresses.
    // 2 << 30 is 2 GiB. The cast comes before the shift because the value does not fit in a 32-bit
    // int.
    limit(RLIMIT_AS, rlim_t(2) << 30);
#endif
}

// The header carries the payload's size, which is how the reader finds the next frame. An empty
// payload is valid: fwrite() then returns 0, which equals the size.
bool send(FrameKind kind, std::string_view bytes = "")
{
    const FrameHeader header{kind, std::uint32_t(bytes.size())};
    return std::fwrite(&header, sizeof header, 1, stdout) == 1
           && std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()
           && std::fflush(stdout) == 0;
}

// A member without a name fails here, and with it the whole run.
bool sendName(const char *name)
{
    return name && send(FrameKind::Name, name);
}

// Bytes that cannot be read stay zero, so callers see a short or unopenable file as zeros and need
// no separate error path.
template<std::size_t Size>
std::array<char, Size> bytesAt(const char *path, std::streamoff offset)
{
    std::array<char, Size> bytes{};
    std::ifstream(path, std::ios::binary).seekg(offset).read(bytes.data(), Size);
    return bytes;
}

bool isRar4(const char *path)
{
    // The sv suffix keeps the final zero byte, which makes seven bytes; a plain C string would
    // stop before it. RAR 5 has 01 in that place, so it does not match.
    constexpr std::string_view signature = "Rar!\x1a\x07\x00"sv;
    return std::ranges::equal(bytesAt<signature.size()>(path, 0), signature);
}

/// unarr hands a link over as a file that holds its target, so the header has to tell.
bool isRar4Link(const char *path, std::streamoff headerOffset)
{
    constexpr int hostOffset = 15;
    constexpr int modeOffset = 28;
    constexpr char unixHost = 3;
    const auto header = bytesAt<modeOffset + 2>(path, headerOffset);
    // The file type sits in the top four bits of the 16-bit mode, so its high byte is enough. A
    // link with mode 0xA1FF has the high byte 0xA1, and 0xA100 passes S_ISLNK.
    return header[hostOffset] == unixHost && S_ISLNK(std::uint8_t(header[modeOffset + 1]) << 8);
}

/// unarr reads a name without the Unicode flag as code page 437, but such names are in whatever the
/// packing system used, mostly UTF-8 or GBK. The stored bytes go to the application, which tells.
std::optional<std::string> rar4StoredName(const char *path, std::streamoff headerOffset)
{
    constexpr int flagsOffset = 3;
    constexpr int nameSizeOffset = 26;
    constexpr int nameOffset = 32;
    constexpr int largeSizesLength = 8;
    constexpr unsigned largeFlag = 0x100;
    constexpr unsigned unicodeFlag = 0x200;
    const auto header = bytesAt<nameOffset>(path, headerOffset);
    // Reads a little-endian 16-bit number: the bytes 20 01 give 0x0120. The casts keep a byte
    // above 0x7F from being sign-extended over the higher bits.
    const auto word = [&header](int offset) {
        return unsigned(std::uint8_t(header[offset]))
               | unsigned(std::uint8_t(header[offset + 1])) << 8;
    };
    const unsigned flags = word(flagsOffset);
    // No stored name is returned here, so the caller uses the one that unarr has decoded.
    if (flags & unicodeFlag)
        return std::nullopt;

    std::string name(word(nameSizeOffset), '\0');
    // The name follows the 32 fixed bytes, or starts at 40 when the large flag adds eight bytes of
    // sizes.
    const std::streamoff start =
        headerOffset + nameOffset + (flags & largeFlag ? largeSizesLength : 0);
    // A name cut off by the end of the file is dropped as a whole, not sent padded with zeros.
    if (!std::ifstream(path, std::ios::binary)
             .seekg(start)
             .read(name.data(), std::streamsize(name.size())))
        return std::nullopt;
    return name;
}

bool sendContent(ar_archive *archive)
{
    Buffer buffer;
    for (std::size_t left = ar_entry_get_size(archive); left > 0;) {
        // Asks for no more than the entry still holds. An entry one byte longer than the buffer
        // becomes a full frame and a frame of one byte; an empty one sends no content frame.
        const std::size_t count = std::min(left, buffer.size());
        if (!ar_entry_uncompress(archive, buffer.data(), count)
            || !send(FrameKind::Content, {buffer.data(), count})) {
            return false;
        }
        left -= count;
    }
    return true;
}

/// libarchive cannot read a solid RAR 4 archive.
bool unpackWithUnarr(const char *path)
{
    // Declared before the archive, which reads from it and therefore has to be closed first.
    const std::unique_ptr<ar_stream, decltype(&ar_close)> stream(ar_open_file(path), ar_close);
    const std::unique_ptr<ar_archive, decltype(&ar_close_archive)> archive(
        stream ? ar_open_rar_archive(stream.get()) : nullptr, ar_close_archive);
    if (!archive)
        return false;

    while (ar_parse_entry(archive.get())) {
        if (isRar4Link(path, ar_entry_get_offset(archive.get())))
            continue;
        // Must live as long as the name below, which may point into it.
        const std::optional<std::string> stored =
            rar4StoredName(path, ar_entry_get_offset(archive.get()));
        const char *name = stored ? stored->c_str() : ar_entry_get_name(archive.get());
        if (!sendName(name) || !sendContent(archive.get()))
            return false;
    }
    // The loop stops at the end of the archive and at a damaged entry alike; this tells them
    // apart.
    return ar_at_eof(archive.get());
}

bool sendContent(archive *reader)
{
    Buffer buffer;
    // Zero ends the member. A negative count is an error, and it enters the loop because it is not
    // zero.
    while (const la_ssize_t count = archive_read_data(reader, buffer.data(), buffer.size())) {
        if (count < 0 || !send(FrameKind::Content, {buffer.data(), std::size_t(count)}))
            return false;
    }
    return true;
}

bool unpackWithLibarchive(const char *path, int (*supportFormat)(archive *))
{
    const std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(),
                                                                        archive_read_free);
    // Registers a single format, so libarchive tries no other on this file.
    supportFormat(reader.get());
    if (archive_read_open_filename(reader.get(), path, largestFrame) != ARCHIVE_OK)
        return false;

    archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        // Directories and links are passed over; reading the next header skips their data.
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry))
            continue;
        // An encrypted member fails the whole archive instead of being left out silently.
        if (archive_entry_is_encrypted(entry) || !sendName(archive_entry_pathname(entry)))
            return false;
        if (!sendContent(reader.get()))
            return false;
    }
    // Any status other than the end of the archive, a warning included, counts as failure.
    return status == ARCHIVE_EOF;
}

bool unpack(std::string_view format, const char *path)
{
    if (format == sevenZipArgument)
        return unpackWithLibarchive(path, archive_read_support_format_7zip);
    if (format != rarArgument)
        return false;
    // RAR 4 is recognised by its signature; everything else goes to the RAR 5 reader, which has to
    // accept or refuse it.
    return isRar4(path) ? unpackWithUnarr(path)
                        : unpackWithLibarchive(path, archive_read_support_format_rar5);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("Usage: quillane-unpack rar|7z FILE\n", stderr);
        return 2;
    }
    // libarchive gives no name for a Chinese member under any other character set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    confine();
    // Frames leave while decoding is still going on, so a failure can follow output already sent.
    // The End frame goes out after full success, and its absence marks the output as incomplete.
    return unpack(argv[1], argv[2]) && send(FrameKind::End) ? 0 : 1;
}
