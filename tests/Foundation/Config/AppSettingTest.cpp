#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Notifications.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/Analytics.h"
#include "Support/Test.h"
#include "Support/Users.h"

using namespace ql;

class AppSettingTest : public QObject
{
    Q_OBJECT

private slots:
    void theSystemLanguageGivesTheDefaultScript()
    {
        for (const QString tag : {"zh-Hant-TW", "zh-HK", "zh-Hans-CN", "en-HK", "zh"}) {
            UserDefaults::setValue("AppleLanguages", QStringList{tag, "zh-TW"});
            QCOMPARE(AppSetting().appLanguage() == AppLanguage::TraditionalChinese,
                     tag == "zh-Hant-TW" || tag == "zh-HK");
        }
    }

    void onlyAChangeOfScriptIsAnnounced()
    {
        const QObject observer;
        int changes = 0;
        NotificationCenter::observe(kAppSettingLanguageChangeNotification, &observer,
                                    [&] { ++changes; });
        AppSetting setting;
        setting.resetAppSetting();
        QCOMPARE(changes, 0);
        setting.changeAppLanguage();
        setting.resetAppSetting();
        QCOMPARE(changes, 2);
        QCOMPARE(setting.appLanguage(), AppSetting::defaultAppLanguage());
    }

    void countsEachSignInDayOnce()
    {
        AppSetting setting;
        const QDateTime morning({2016, 5, 4}, {8, 0});
        for (const QDateTime &time : {morning, morning.addSecs(3600), morning.addDays(9)}) {
            Clock::setFixedTime(time);
            setting.saveLoginTime();
        }
        QVERIFY(!setting.hasLoginAccumulatedTwoDays());
        Clock::setFixedTime(morning.addYears(1));
        setting.saveLoginTime();
        QVERIFY(setting.hasLoginAccumulatedTwoDays());

        AnalyticsOnlineParameter::replaceAll({{"thirdPartyPayConstraintDays", "3"}});
        QVERIFY(!setting.hasLoginAccumulatedTwoDays());
        Config::setForThisRun("isVestro", 1);
        QVERIFY(setting.hasLoginAccumulatedTwoDays());
    }

    void savedSettingsOutlastARestart()
    {
        test::signIn();
        AppSetting &setting = AppSetting::sharedAppSetting();
        setting.setAppLanguage(AppLanguage::TraditionalChinese);
        setting.bidToReadOnceLaunch = 42;
        setting.save();
        QVERIFY(test::runInChildProcess("afterRestart"));
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(AppSetting::sharedAppSetting().appLanguage(), AppLanguage::TraditionalChinese);
        QCOMPARE(AppSetting::sharedAppSetting().bidToReadOnceLaunch, 42);
    }
};

QL_TEST(AppSettingTest)
#include "AppSettingTest.moc"
