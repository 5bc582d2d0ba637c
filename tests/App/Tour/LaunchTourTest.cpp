/*
 * Starts the app twice over and pictures the launch screen. The first run ends with no tab bar and
 * waits until a launch image activity is cached; the second signs in as a guest before launching
 * and goes on to the tabs.
 */
#include "App/Launch/LaunchImageVC.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

class LaunchTourTest : public QObject
{
    Q_OBJECT

private slots:
    void firstLaunch()
    {
        Application app(Application::Start::Later, {.servesAds = true});
        app.launch();
        screenshotNow("launch");
        QVERIFY(waitUntil([] { return !find<LaunchImageVC>(); }));
        QVERIFY(!app.tabBar());
        QVERIFY(
            waitUntil([] { return QLUserCacheManager::cachedLaunchImageActivity().has_value(); }));
    }

    void nextLaunch()
    {
        Application app(Application::Start::Later);
        app.signInAsGuest();
        app.launch();
        // Any of the three countdown texts will do, so a slow machine may miss the first.
        QVERIFY(waitUntil([] { return findText("03") || findText("02") || findText("01"); }));
        screenshotNow("launch-ad");
        app.skipLaunchScreen();
        screenshot("tabs");
    }
};

QL_TEST(LaunchTourTest)
#include "LaunchTourTest.moc"
