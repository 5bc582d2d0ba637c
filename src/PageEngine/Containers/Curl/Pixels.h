#pragma once

#include <QRgb>

/// Arithmetic on opaque pixels, two channels at a time. Shares count from 0 to 256.
namespace ql::Pixels {

inline constexpr uint whole = 256;

constexpr QRgb mix(QRgb from, QRgb to, uint share)
{
    constexpr uint redAndBlue = 0x00FF00FF;
    constexpr uint green = 0x0000FF00;
    const uint rest = whole - share;
    return 0xFF000000
           | ((((from & redAndBlue) * rest + (to & redAndBlue) * share) >> 8) & redAndBlue)
           | ((((from & green) * rest + (to & green) * share) >> 8) & green);
}

constexpr QRgb darken(QRgb pixel, uint share)
{
    return mix(pixel, 0, share);
}

} // namespace ql::Pixels
