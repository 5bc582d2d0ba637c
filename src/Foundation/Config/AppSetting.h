#pragma once

#include "Foundation/Config/AppLook.h"
#include "Foundation/Record/BaseObject.h"
#include "Foundation/Text/AppLanguage.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace ql {

/// The settings of the whole application. The shared record is read once, from the table of the
/// user who is signed in at that moment. A change lives in memory until save().
/// It belongs to the main thread, but any thread may ask for appLanguage().
class AppSetting : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    static AppSetting &sharedAppSetting();

    /// Traditional when the system prefers the Chinese of Hong Kong or Taiwan.
    static AppLanguage defaultAppLanguage();

    void save() const;

    AppLanguage appLanguage() const;

    /// Sets the script without telling anyone.
    void setAppLanguage(AppLanguage language);

    /// Switches to the other script and posts kAppSettingLanguageChangeNotification.
    void changeAppLanguage();

    /// Goes back to the system's script, and posts the notification if that is a change.
    void resetAppSetting();

    /// Counts today as a day with a sign-in, and saves.
    void saveLoginTime();

    /// Whether more days are counted than the online parameters ask for; two by default.
    bool hasLoginAccumulatedTwoDays() const;

    /// While set, the reader shows the status bar whatever the state of its menu.
    bool isForceUpdateStatus = false;
    int appThemeIndex = 0;
    std::optional<qint64> bidToReadOnceLaunch;
    ShelfShowType bookShowStyle = ShelfShowType::Grid;
    MainColor colorStyle = MainColor::Orange;
    int curDeviceLoginDaysFrom2006003 = 0;
    QDateTime lastLoginDate;

private:
    // Mutable only because std::atomic_ref takes no constant.
    mutable AppLanguage m_appLanguage = defaultAppLanguage();
};

namespace QLUserCacheManager {

/// The current user's stored settings, or null.
std::shared_ptr<AppSetting> cachedAppSetting();
void cacheAppSetting(const AppSetting &setting);

} // namespace QLUserCacheManager

} // namespace ql
