#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

class NavigationController;

/// What becomes the window's root after a sign-in.
enum class RootKind { SexChooser = 0, Tabs = 1, TabsWithoutAnimation = 3 };

/// Screens that are opened from a layer that cannot include them.
enum class Destination {
    StoreSearch,
    NetSourceSearch,
    DownloadCentre,
    WifiTransfer,
    VipPurchase,
    TopUp,
    /// The store's pages for the same purchases.
    WebTopUp,
    WebVipPurchase,
    AudiobookZone,
    Profile,
    Feedback,
    About,
    /// The developer screens: tests of features, and the switches.
    DeveloperTests,
    DeveloperSettings,
    HeReadTest,
    /// Another account's sign-in, over the tabs.
    Login,
};

/// The application delegate as the layers below it see it. This base ignores every request, which
/// is what a program without the application's screens gets.
class AppDelegate
{
public:
    virtual ~AppDelegate();

    /// Makes this the one that QLGetAppDelegate() returns, for as long as it lives.
    void makeCurrent();

    /// The stack at the window's root, which holds the tab bar or the login screen, if any.
    NavigationController *rootNav() const;

    virtual void changeRootViewController(RootKind) {}

    // Each pushes a screen on the stack in front, or says that the feature is not supported.

    virtual void open(Destination) {}
    virtual void openStorePage(const QString & /*address*/) {}
    virtual void openBookDetail(const QString & /*bookId*/) {}

    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &) {}
};

AppDelegate &QLGetAppDelegate();

} // namespace ql
