#include "Foundation/Text/STTransformer.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/OBCConvertor.h"

namespace ql::STTransformer {

QString localizedSCString(const QString &text)
{
    constexpr qsizetype kLongestConvertedText = 20'000;
    if (text.size() > kLongestConvertedText)
        return text;
    return inScript(text, AppSetting::sharedAppSetting().appLanguage());
}

QString inScript(const QString &text, AppLanguage language)
{
    if (language == AppLanguage::SimplifiedChinese)
        return text;
    return OBCConvertor::getInstance().s2t(text);
}

} // namespace ql::STTransformer
