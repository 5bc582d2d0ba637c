#pragma once

#include <cstdint>

/// What `quillane-unpack rar|7z FILE` writes to its output: frames, each a header and its bytes.
namespace ql::UnpackProtocol {

enum class FrameKind : std::uint32_t {
    /// The name of a regular file, whose content follows.
    Name,
    Content,
    /// The whole archive was read and found sound.
    End,
};

struct FrameHeader
{
    FrameKind kind;
    std::uint32_t size;
};

inline constexpr std::uint32_t largestFrame = 64 << 10;

inline constexpr char rarArgument[] = "rar";
inline constexpr char sevenZipArgument[] = "7z";

} // namespace ql::UnpackProtocol
