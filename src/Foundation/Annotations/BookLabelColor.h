#pragma once

#include <QColor>

namespace ql {

/// The colour of a mark drawn over the text.
struct BookLabelColor
{
    static constexpr int typeCount = 6;
    /// The type of a colour that is none of the six.
    static constexpr int customType = 6;

    /// Translucent, so that the text shows through. An unknown type gives the first colour.
    static BookLabelColor bookLabelDayColorForType(int type);
    static BookLabelColor bookLabelNightColorForType(int type);
    static BookLabelColor initWithColor(const QColor &color);

    QColor color;
    int bookLabelColorType = 0;
};

} // namespace ql
