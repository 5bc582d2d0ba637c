#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Config/UserConfig.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/Analytics.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QGuiApplication>

using namespace ql;

class ConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void asShippedEverythingGoesToTheLocalServer()
    {
        QVERIFY(!ConfigDefine::isRunningInSDKEnvironment());
        QVERIFY(Config::usesLocalServer());
        QVERIFY(!Config::flag("IsMockupNetworkData"));
        QCOMPARE(Config::clientKey(), "ocx_kpw");
        QCOMPARE(ConfigDefine::ChannellName(), "Desktop");

        Config::setLocalServerAddress("http://127.0.0.1:40100");
        QCOMPARE(Config::contentHost(), "http://127.0.0.1:40100");
        QCOMPARE(Config::storeHost(), "http://127.0.0.1:40100");
    }

    void theFilesInTheHomeHoldFromTheNextStart()
    {
        test::writeFile(Home::path() + "/settings.ini",
                        "contentHost = https://books.example.org/\n"
                        "storeTestHost=http://test.example.org\nIsWebTest=1\nappType=甲,乙\n"
                        "[Channel]\nSelectedChannelIndex=2\nChannelNames=a, b, c\n");
        UserConfig::sharedInstance().setAlertNetworkError(true);
        UserConfig::sharedInstance().setShowTokenRefresh(false);
        UserConfig::sharedInstance().synchronize();
        UserConfig::sharedInstance().setShowToBottomBtn(true);
        QVERIFY(test::runInChildProcess("afterRestart"));
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(!Config::usesLocalServer());
        QCOMPARE(Config::contentHost(), "https://books.example.org");
        QCOMPARE(Config::storeHost(), "http://test.example.org");
        QCOMPARE(Config::clientKey(), "ocx_kpw");
        QCOMPARE(ConfigDefine::appType(), "甲,乙");
        QCOMPARE(ConfigDefine::ChannellName(), "c");
        Config::setForThisRun("Channel/SelectedChannelIndex", -1);
        QCOMPARE(ConfigDefine::ChannellName(), "Test");

        QVERIFY(UserConfig::sharedInstance().isAlertNetworkError());
        QVERIFY(!UserConfig::sharedInstance().showTokenRefresh());
        QVERIFY(!UserConfig::sharedInstance().isShowToBottomBtn());
    }

    void theVersionGivesTheCodeAndTheReviewState()
    {
        const QMap<QString, QString> codes{
            {"10.0.1", "10000001"}, {"3.6", "0"}, {"1.2.3.4", "0"}, {"3.x.2b", "3000002"}};
        for (const auto &[version, code] : codes.asKeyValueRange()) {
            QCoreApplication::setApplicationVersion(version);
            QCOMPARE(ConfigDefine::appVersionCode(), code);
        }

        QVERIFY(ConfigDefine::isInAppstoreReview());
        AnalyticsOnlineParameter::replaceAll({{"reviewingShortVersion", "2.0.0"}});
        QVERIFY(!ConfigDefine::isInAppstoreReview());
        QCoreApplication::setApplicationVersion("2.0.0");
        QVERIFY(ConfigDefine::isInAppstoreReview());
    }

    void aShortDeviceTokenCountsAsNone()
    {
        UserDefaults::setValue(kDeviceTokenCacheKey, QByteArray(31, '\x0a'));
        QCOMPARE(ConfigDefine::apnsDeviceToken(), "");
        UserDefaults::setValue(kDeviceTokenCacheKey, QByteArray(33, '\x0a'));
        QCOMPARE(ConfigDefine::apnsDeviceToken(), QString("0a").repeated(32));
    }

    void anotherDisplayNameMeansEmbedded() { QVERIFY(test::runInChildProcess("insideAHost")); }

    void insideAHost()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QGuiApplication::setApplicationDisplayName("墨屿");
        UserDefaults::setValue(kQuillaneSDKChannelId, "77");
        QCOMPARE(ConfigDefine::channelID(), 77);

        // This host has no resource folder.
        QVERIFY(pathForResource("ts.tab").isNull());
        QCOMPARE(ConfigDefine::appVersionCode(), "0");
    }
};

QL_TEST(ConfigTest)
#include "ConfigTest.moc"
