#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

inline constexpr QLatin1String kTTSSpeecherSettingCacheKey("kTTSSpeecherSettingCacheKey");

/// How the user likes to be read to, kept for each user.
class QLSpeechSetting : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    static constexpr int speedLevelCount = 5;

    /// The stored setting, or the default one.
    static QLSpeechSetting load();
    void save() const;

    /// From 0, the slowest, below speedLevelCount.
    int speedLevel = 2;
};

} // namespace ql
