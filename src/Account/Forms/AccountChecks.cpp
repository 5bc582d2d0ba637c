#include "Account/Forms/AccountChecks.h"

#include <QRegularExpression>

namespace ql {

bool validateStringWithStringRegexString(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

bool IsChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar unit) { return unit >= QChar(0x4E00) && unit <= QChar(0x9FFF); });
}

bool isHaveIllegalChar(const QString &text)
{
    static const QString illegal = QStringLiteral("[]{}#%-*+=_\\|~()$^& （）＜＞");
    return std::any_of(text.begin(), text.end(),
                       [](QChar character) { return illegal.contains(character); });
}

QString userNameProblem(const QString &name)
{
    if (validateStringWithStringRegexString(name, "^[A-Za-z_][A-Za-z0-9_]{5,17}+$"))
        return {};
    if (name.isEmpty())
        return "用户名未填写";
    if (!validateStringWithStringRegexString(name.left(1), "[A-Za-z_]"))
        return "用户名不能以数字和中文开头";
    if (IsChinese(name))
        return "用户名不能含有中文";
    if (isHaveIllegalChar(name))
        return "用户名不能含有特殊字符";
    if (validateStringWithStringRegexString(name, ".{6,18}$"))
        return "用户名格式不正确";
    return "用户名长度为6到18位";
}

bool isValidPassword(const QString &password)
{
    return validateStringWithStringRegexString(password, "[!-~]{6,18}");
}

} // namespace ql
