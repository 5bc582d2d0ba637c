#pragma once

#include <QString>

namespace ql {

/// The path itself when it is free, else the first free one with "1"s added to the base name.
/// A book owns the folder of its base name too, so a base name is free only when nothing in the
/// folder has it, whatever the extension.
QString isFilePathRepeat(const QString &path);

} // namespace ql
