#include "Account/Feedback/FeedbackChecks.h"

#include "Account/Forms/AccountChecks.h"

namespace ql::FeedbackChecks {

bool isBlankString(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool validateQQ(const QString &text)
{
    return validateStringWithStringRegexString(text, "[1-9][0-9]{4,}");
}

bool validatePhone(const QString &text)
{
    return validateStringWithStringRegexString(text, "^[1][3578][0-9]{9}$");
}

std::optional<Refusal> refusalOf(const QString &message, const QString &qq, const QString &mobile)
{
    using enum Refusal::Kind;
    if (isBlankString(message))
        return Refusal{Toast, "反馈信息不能为空"};
    if (message.size() > maxLength)
        return Refusal{Toast, "内容不得超过500字"};
    if (qq.isEmpty() && mobile.isEmpty())
        return Refusal{Toast, "QQ号或者手机号至少填一项"};
    if (!qq.isEmpty()) {
        if (!validateQQ(qq))
            return Refusal{Prompt, "请输入正确的QQ号码"};
        return std::nullopt;
    }
    if (!validatePhone(mobile))
        return Refusal{Prompt, "请输入正确的手机号码"};
    return std::nullopt;
}

} // namespace ql::FeedbackChecks
