#include "Foundation/Text/HexColor.h"

namespace ql {

QColor createColorWithString(QStringView text)
{
    const QStringView digits = text.startsWith('#') ? text.sliced(1) : text;
    if (digits.size() != 6)
        return Qt::white;
    const auto channel = [digits](int start) {
        return digits.sliced(start, 2).toUShort(nullptr, 16);
    };
    return {channel(0), channel(2), channel(4)};
}

} // namespace ql
