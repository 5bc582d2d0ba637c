/*
 * Turns a label's type into a translucent colour; day and night share the hues and differ only in
 * opacity.
 */
#include "Foundation/Annotations/BookLabelColor.h"

#include <array>

namespace ql {

namespace {

/// Yellow, green, blue, pink, violet, orange.
constexpr std::array<QRgb, BookLabelColor::typeCount> hues = {0xFFC928, 0x5CC46B, 0x4AA3F0,
                                                              0xF76C94, 0xA47BE8, 0xF5803C};
constexpr float dayOpacity = 0.38F;
constexpr float nightOpacity = 0.26F;

BookLabelColor colorOfType(int type, float opacity)
{
    // Keeps the array index in range. Both -1 and customType, which is 6, become 0, and the result
    // then carries type 0 rather than the number asked for.
    const int known = type >= 0 && type < BookLabelColor::typeCount ? type : 0;
    QColor color(hues[static_cast<size_t>(known)]);
    color.setAlphaF(opacity);
    return {color, known};
}

} // namespace

BookLabelColor BookLabelColor::bookLabelDayColorForType(int type)
{
    return colorOfType(type, dayOpacity);
}

BookLabelColor BookLabelColor::bookLabelNightColorForType(int type)
{
    return colorOfType(type, nightOpacity);
}

BookLabelColor BookLabelColor::initWithColor(const QColor &color)
{
    return {color, customType};
}

} // namespace ql
