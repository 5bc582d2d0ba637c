#pragma once

#include <QColor>

namespace ql {

/// The colour of six hexadecimal digits, with or without a "#". Any other length gives white.
QColor createColorWithString(QStringView text);

} // namespace ql
