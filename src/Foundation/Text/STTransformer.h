#pragma once

#include "Foundation/Text/AppLanguage.h"

#include <QString>

namespace ql {

/// Our texts are written in Simplified Chinese and converted on their way to the screen. One
/// character becomes one character, so offsets hold in both scripts. Safe on any thread.
namespace STTransformer {

/// The text in the script that the user has chosen. One above 20,000 units stays as it is.
QString localizedSCString(const QString &text);

/// A text of any length in the given script, for workers that hold a snapshot of the setting.
QString inScript(const QString &text, AppLanguage language);

} // namespace STTransformer

inline QString localized(const QString &text)
{
    return STTransformer::localizedSCString(text);
}

} // namespace ql
