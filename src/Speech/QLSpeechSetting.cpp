/*
 * Keeps the read-aloud setting as a record under one key of the user's cache table, and brings the
 * level into range on reading it back.
 */
#include "Speech/QLSpeechSetting.h"

#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &QLSpeechSetting::staticRecordType()
{
    static const RecordType type = describeRecord<QLSpeechSetting>(
        "QLSpeechSetting", {field<&QLSpeechSetting::speedLevel>("speedLevel")});
    return type;
}

QLSpeechSetting QLSpeechSetting::load()
{
    const auto stored =
        CacheManager::userValue<std::shared_ptr<QLSpeechSetting>>(kTTSSpeecherSettingCacheKey);
    QLSpeechSetting setting = stored ? *stored : QLSpeechSetting();
    // With five levels a stored 7 becomes 4 and a -1 becomes 0, so callers get a valid level.
    setting.speedLevel = std::clamp(setting.speedLevel, 0, speedLevelCount - 1);
    return setting;
}

void QLSpeechSetting::save() const
{
    CacheManager::cacheObjectIntoUserTableForKey(*this, kTTSSpeecherSettingCacheKey);
}

} // namespace ql
