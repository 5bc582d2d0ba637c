#pragma once

#include <QString>

namespace ql {

/// The whole text is an e-mail address with a top-level part of two to four letters.
bool validateEmail(const QString &text);

/// 6 to 18 letters, digits and underscores, the first no digit.
bool validateName(const QString &text);

/// 6 to 18 letters, digits and ASCII punctuation marks.
bool validatePassword(const QString &text);

/// Nothing but decimal digits.
bool verifyPhone(const QString &text);

/// Nothing but decimal digits and full stops.
bool isNumText(const QString &text);

// These two look anywhere in the text.
bool verifyIdentityCard(const QString &text);
bool verifyEmail(const QString &text);

} // namespace ql
