/*
 * Checks the form of user-entered texts with regular expressions, either against the whole text
 * through matchesWhole() or, in the last two functions, anywhere within it.
 */
#include "Foundation/Text/Validation.h"

#include <QRegularExpression>

namespace ql {

namespace {

bool matchesWhole(const QString &text, const QString &pattern)
{
    // Anchoring wraps the pattern in a group, so an alternation would stay inside the anchors, and
    // a trailing line break fails.
    return text.contains(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
}

} // namespace

bool validateEmail(const QString &text)
{
    return matchesWhole(text, R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
}

bool validateName(const QString &text)
{
    // One first character and 5 to 17 more make 6 to 18.
    return matchesWhole(text, "[A-Za-z_][A-Za-z0-9_]{5,17}");
}

bool validatePassword(const QString &text)
{
    return matchesWhole(text, "[!-~]{6,18}");
}

bool verifyPhone(const QString &text)
{
    return matchesWhole(text, "[0-9]*");
}

bool isNumText(const QString &text)
{
    return matchesWhole(text, "[0-9.]*");
}

bool verifyIdentityCard(const QString &text)
{
    return text.contains(QRegularExpression(R"(\d{15}|\d{18})"));
}

bool verifyEmail(const QString &text)
{
    return text.contains(QRegularExpression(R"(\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)"));
}

} // namespace ql
