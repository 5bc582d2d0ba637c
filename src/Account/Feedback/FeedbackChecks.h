#pragma once

#include <QString>

#include <optional>

// What the feedback form checks before it sends.

namespace ql::FeedbackChecks {

/// The longest message, in UTF-16 units.
inline constexpr int maxLength = 500;

/// Null, empty, or only white space and line breaks.
bool isBlankString(const QString &text);

/// A digit from 1 to 9 and at least four more.
bool validateQQ(const QString &text);

/// Eleven digits that begin with 13, 15, 17 or 18.
bool validatePhone(const QString &text);

/// The toast or prompt that refuses the form, or null when it may be sent. Only the QQ number is
/// checked when there is one.
struct Refusal
{
    enum class Kind { Toast, Prompt };
    Kind kind = Kind::Toast;
    QString text;
};
std::optional<Refusal> refusalOf(const QString &message, const QString &qq, const QString &mobile);

} // namespace ql::FeedbackChecks
