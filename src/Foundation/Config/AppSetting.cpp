/*
 * Keeps one settings record for the process and moves it between memory and the user cache.
 * sharedAppSetting() loads the record on its first call, or creates and stores a fresh one when
 * the cache has none. After that a change touches only the object; saveLoginTime() saves by
 * itself, the other changing methods leave save() to their caller. Language changes go through
 * setAppLanguage(), and changeAppLanguage() and resetAppSetting() post a notification after it.
 */
#include "Foundation/Config/AppSetting.h"

#include "Foundation/CacheLayer/CacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Notifications.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Text/Dates.h"
#include "Foundation/Text/Strings.h"
#include "Platform/Core/Clock.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Services/Analytics.h"

#include <QRegularExpression>

#include <atomic>

namespace ql {

namespace {

constexpr QLatin1String kCachedAppSettingKey("kCachedAppSettingKey");

std::shared_ptr<AppSetting> loadOrCreate()
{
    if (std::shared_ptr<AppSetting> stored = QLUserCacheManager::cachedAppSetting())
        return stored;
    auto created = std::make_shared<AppSetting>();
    // Runs while the shared instance is still being initialised, so nothing called from here may
    // ask for sharedAppSetting(): entering a static's initialiser again on the same thread is
    // undefined.
    created->save();
    return created;
}

} // namespace

const RecordType &AppSetting::staticRecordType()
{
    static const RecordType type = describeRecord<AppSetting>(
        "AppSetting",
        {
            field<&AppSetting::isForceUpdateStatus>("isForceUpdateStatus"),
            field<&AppSetting::appThemeIndex>("appThemeIndex"),
            field<&AppSetting::bidToReadOnceLaunch>("bidToReadOnceLaunch"),
            field<&AppSetting::bookShowStyle>("bookShowStyle"),
            field<&AppSetting::colorStyle>("colorStyle"),
            field<&AppSetting::m_appLanguage>("appLanguage"),
            field<&AppSetting::curDeviceLoginDaysFrom2006003>("curDeviceLoginDaysFrom2006003"),
            field<&AppSetting::lastLoginDate>("lastLoginDate"),
        });
    return type;
}

AppSetting &AppSetting::sharedAppSetting()
{
    static const std::shared_ptr<AppSetting> shared = loadOrCreate();
    return *shared;
}

AppLanguage AppSetting::defaultAppLanguage()
{
    // value(0) gives an empty string for an empty list, which ends as Simplified. Both tests must
    // pass: "zh-Hant-TW" is Traditional, while "zh-Hans-CN" has none of the listed tags and
    // "en-HK" has no "zh-", so both are Simplified.
    const QString preferred = DeviceInfo::preferredLanguages().value(0);
    if (preferred.contains("zh-") && preferred.contains(QRegularExpression("-(HK|TW|CHT|Hant)")))
        return AppLanguage::TraditionalChinese;
    return AppLanguage::SimplifiedChinese;
}

void AppSetting::save() const
{
    QLUserCacheManager::cacheAppSetting(*this);
}

AppLanguage AppSetting::appLanguage() const
{
    return std::atomic_ref(m_appLanguage).load();
}

void AppSetting::setAppLanguage(AppLanguage language)
{
    std::atomic_ref(m_appLanguage).store(language);
}

void AppSetting::changeAppLanguage()
{
    const bool isTraditional = appLanguage() == AppLanguage::TraditionalChinese;
    setAppLanguage(isTraditional ? AppLanguage::SimplifiedChinese
                                 : AppLanguage::TraditionalChinese);
    // Posted after the store, so that a receiver asking for appLanguage() already gets the new
    // script.
    NotificationCenter::post(kAppSettingLanguageChangeNotification);
}

void AppSetting::resetAppSetting()
{
    const AppLanguage language = defaultAppLanguage();
    if (language == appLanguage())
        return;
    setAppLanguage(language);
    NotificationCenter::post(kAppSettingLanguageChangeNotification);
}

void AppSetting::saveLoginTime()
{
    const QDateTime now = Clock::now();
    if (!isTheSameDayWithDate(lastLoginDate, now)) {
        // The days need not be consecutive: 4 counted days and a last sign-in a week ago give 5.
        // Without a valid last date the old count is dropped and today becomes day 1.
        const int earlierDays = lastLoginDate.isValid() ? curDeviceLoginDaysFrom2006003 : 0;
        curDeviceLoginDaysFrom2006003 = earlierDays + 1;
        lastLoginDate = now;
    }
    save();
}

bool AppSetting::hasLoginAccumulatedTwoDays() const
{
    constexpr qint64 kDefaultThreshold = 2;
    const QString threshold = AnalyticsOnlineParameter::value(
        Config::isDeveloperBuild() ? "thirdPartyPayConstraintDaysForTest"
                                   : "thirdPartyPayConstraintDays");
    // The comparison is strict: with the default of 2, two counted days give false and three give
    // true. The default replaces only a null parameter.
    return curDeviceLoginDaysFrom2006003
           > (threshold.isNull() ? kDefaultThreshold : integerValue(threshold));
}

std::shared_ptr<AppSetting> QLUserCacheManager::cachedAppSetting()
{
    return CacheManager::userValue<std::shared_ptr<AppSetting>>(kCachedAppSettingKey);
}

void QLUserCacheManager::cacheAppSetting(const AppSetting &setting)
{
    CacheManager::cacheObjectIntoUserTableForKey(setting, kCachedAppSettingKey);
}

} // namespace ql
