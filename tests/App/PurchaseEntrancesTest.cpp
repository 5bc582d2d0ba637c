/*
 * Checks which purchase screen opens, and on which navigation stack, after a notification or a
 * direct request to top up or join. Each test starts its own Application and reads the result from
 * the screens present. Top-up has two outcomes, the application's own screen or a web page, and
 * ConfigDefine::canOpenThirdPartyPayEntrance() is checked before each to show which one applies.
 */
#include "App/Support/Application.h"
#include "Payment/PayEntrance.h"
#include "Payment/Screens/ApplePurchaseVC.h"
#include "Payment/Screens/VIPPurchaseVC.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Ui/NavigationController.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <QFile>

using namespace ql;
using namespace ql::test;

/// Where the application leads to its own top-up and membership screens.
class PurchaseEntrancesTest : public QObject
{
    Q_OBJECT

private slots:
    void aTappedVipReminderOpensMembershipOnTheRootStack_data()
    {
        // A QVariant column lets one test pass the type as a number and as text; both must lead to
        // the same screen.
        QTest::addColumn<QVariant>("type");
        QTest::newRow("number") << QVariant(1314);
        QTest::newRow("text") << QVariant("1314");
    }

    void aTappedVipReminderOpensMembershipOnTheRootStack()
    {
        QFETCH(QVariant, type);
        Application app;
        app.delegate.applicationDidReceiveLocalNotification({{"type", type}});
        // This finds the screen anywhere; the next check requires it to be on top of the root
        // stack.
        QVERIFY(waitFor<VIPPurchaseVC>());
        QVERIFY(dynamic_cast<VIPPurchaseVC *>(app.delegate.rootNav()->topScreen()));
    }

    void theReminderGoesToTheRootStackUnderAPresentedOne()
    {
        Application app;
        auto owned = std::make_unique<NavigationController>(std::make_unique<Screen>());
        // Ownership moves to the presenting screen below, so a plain pointer is kept for counting
        // the stack's screens later.
        auto *presented = owned.get();
        app.delegate.rootNav()->topScreen()->present(std::move(owned));
        settle();
        app.delegate.applicationDidReceiveLocalNotification({{"type", 1314}});
        // The root stack grows from one screen to two, while the presented stack must keep its
        // single screen.
        QVERIFY(waitUntil([&] { return app.delegate.rootNav()->screens().size() == 2; }));
        QVERIFY(dynamic_cast<VIPPurchaseVC *>(app.delegate.rootNav()->topScreen()));
        QCOMPARE(presented->screens().size(), 1);
    }

    void otherMessagesOpenNoMembership()
    {
        Application app;
        // Two near misses: a local notification with another type, then the right type arriving as
        // a remote notification.
        app.delegate.applicationDidReceiveLocalNotification({{"type", 1315}});
        app.delegate.applicationDidReceiveRemoteNotification({{"type", 1314}},
                                                             ApplicationState::Inactive);
        // A screen that should not appear can't be waited for, so this gives a wrong one time to
        // show up.
        settle();
        QVERIFY(!find<VIPPurchaseVC>());
        QCOMPARE(app.delegate.rootNav()->screens().size(), 1);
    }

    void aNewGuestBuysInTheApplication()
    {
        Application app;
        QVERIFY(!ConfigDefine::canOpenThirdPartyPayEntrance());
        openTopUp();
        QVERIFY(waitFor<ApplePurchaseVC>());
        key(Qt::Key_Escape);
        // The top-up screen must be gone before the membership screen is asked for, so that the
        // two requests don't overlap.
        QVERIFY(waitUntil([] { return !find<ApplePurchaseVC>(); }));
        openVipPurchase();
        QVERIFY(waitFor<VIPPurchaseVC>());
    }

    void theStoresPagesSellWhenTheSettingsSaySo()
    {
        // Starting later leaves time to write the server's parameters and sign in before the
        // launch.
        Application app(Application::Start::Later);
        QFile parameters(app.server.dataFolder() + "/online-parameters.json");
        QVERIFY(parameters.open(QIODevice::WriteOnly));
        parameters.write(R"({"openThirdPartyPay": "1", "thirdPartyPayConstraintDays": "0"})");
        // Closing flushes the text to disk, so the file is complete before the application
        // launches.
        parameters.close();
        app.signInAsGuest();
        app.launch();
        app.skipLaunchScreen();
        // The setting takes effect some time after the launch; asking for the top-up earlier could
        // still open the application's own screen.
        QVERIFY(waitUntil([] { return ConfigDefine::canOpenThirdPartyPayEntrance(); }));

        openTopUp();
        QVERIFY(waitUntil([] { return find<CommonWebVC>(); }));
        QVERIFY(find<CommonWebVC>()->url().contains("/User/PaywayIos"));
        QVERIFY(!find<ApplePurchaseVC>());
    }
};

QL_TEST(PurchaseEntrancesTest)
#include "PurchaseEntrancesTest.moc"
