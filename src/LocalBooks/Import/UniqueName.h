#pragma once

#include <QString>

namespace ql {

/// The path itself when it is free, else the first free one with "1"s added to the base name.
/// A book owns the folder of its base name too, so a base name is free only when nothing in the
/// folder has it, whatever the extension.
QString isFilePathRepeat(const QString &path);

/// The file name as it stands when the file system can hold it, else with its base name cut short
/// at a character, so that another system's long name can still be stored. The extension stays.
QString withinNameLimit(const QString &fileName);

} // namespace ql
