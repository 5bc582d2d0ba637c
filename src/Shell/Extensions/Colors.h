#pragma once

#include "Foundation/Text/HexColor.h"

#include <QColor>

namespace ql {

/// The colour of a number 0xRRGGBB; higher bits are ignored.
constexpr QColor colorWithRGBHex(quint32 rgb)
{
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

constexpr QColor colorWithRGBHexAlpha(quint32 rgb, double alpha)
{
    return {qRed(rgb), qGreen(rgb), qBlue(rgb), qRound(alpha * 255)};
}

} // namespace ql
