#pragma once

#include <QString>

// The checks that the account forms make before anything is sent.

namespace ql {

/// Why the user name cannot be registered; null when it can. Names are 6 to 18 Latin letters,
/// digits and underscores, and do not begin with a digit.
QString userNameProblem(const QString &name);

/// 6 to 18 printable ASCII characters, the space excepted.
bool isValidPassword(const QString &password);

/// The whole text matches the pattern.
bool validateStringWithStringRegexString(const QString &text, const QString &pattern);

/// Holds a character of the CJK Unified Ideographs block.
bool IsChinese(const QString &text);

/// Holds one of the characters that a user name never has.
bool isHaveIllegalChar(const QString &text);

} // namespace ql
