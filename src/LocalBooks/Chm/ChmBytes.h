#pragma once

#include <cstdint>
#include <string_view>

namespace ql::chm {

/// The little-endian numbers of the format. The caller has checked that they lie in `bytes`.
inline std::uint32_t readU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

inline std::uint64_t readU64(std::string_view bytes, std::size_t at)
{
    return readU32(bytes, at) | std::uint64_t(readU32(bytes, at + 4)) << 32;
}

} // namespace ql::chm
