#pragma once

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

/// The colour of six hexadecimal digits, with or without a "#". Any other length gives white.
QColor createColorWithString(QStringView text);

} // namespace ql
