#pragma once

#include "App/Events/OpenRequest.h"
#include "Foundation/Ads/Adv.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Services/DeepLinks.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace ql {

class LaunchImageVC;
class Overlay;
class Screen;

/// The spine of the application: it launches it, owns the choice of the window's root, and answers
/// what the desktop reports. Whatever it needs of the features goes through Wiring.
class QLAppDelegate : public QObject, public AppDelegate
{
public:
    QLAppDelegate();
    ~QLAppDelegate() override;

    // The launch and the screens.

    /// Shows the window with the launch screen and reads the books on a worker. The rest of the
    /// launch follows the screen's first frame and the books.
    void applicationDidFinishLaunchingWithOptions(const OpenRequest &request);
    bool isLaunched() const { return m_isLaunched; }

    void changeRootViewController(RootKind kind) override;
    void open(Destination destination) override;
    void openStorePage(const QString &address) override;
    void openBookDetail(const QString &bookId) override;

    // What comes from outside; see QLAppDelegateEvents.cpp.

    /// A later start has handed its request over.
    void applicationWasStartedAgain(const OpenRequest &request);

    /// Whether the address was taken as a book file.
    bool applicationOpenURL(const QUrl &url);

    /// Whether the shortcut was handled.
    bool applicationPerformActionForShortcutItem(const QString &type);

    /// `state` is the one in which the message found the application.
    void applicationDidReceiveRemoteNotification(const QVariantMap &payload,
                                                 ApplicationState state);

    /// The user has clicked the notification.
    void applicationDidReceiveLocalNotification(const QVariantMap &userInfo);
    void
    applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token) override;
    void applicationDidReceiveMemoryWarning();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLaunchScreen();
    /// Once the launch screen has shown and the books are read.
    void finishLaunchingWhenReady();
    void finishLaunching();
    void createVC();
    std::unique_ptr<NavigationController> creatSideBar();
    void launchScreenEnded(const AdvPtr &tappedAd);
    void startTimer();
    /// The guide to what is new, once for each build. Nothing shows it at present.
    void showHepperView();
    void setupDeepLinkSDK();
    void push(std::unique_ptr<Screen> screen);

    void followLifeCycle();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationWillTerminate();
    void doAfterHomeBackOrLaunch();

    void handleRequest(const OpenRequest &request, ApplicationState state);
    void handleNotificationWithUserInfo(const QVariantMap &payload);
    bool handleDrag(QEvent &event);
    void openUnlessOnTop(Destination destination);

    QPointer<Screen> m_bookShelfVC;
    QPointer<Overlay> m_launchOverlay;
    QPointer<LaunchImageVC> m_launchImageVC;
    QTimer m_launchDelay;
    QTimer m_renewalTimer;
    DeepLinks m_deepLinks;

    /// Those that came before the launch was finished.
    QList<OpenRequest> m_waitingRequests;
    bool m_isLaunchFrameShown = false;
    bool m_areBooksRead = false;
    bool m_isLaunched = false;
};

} // namespace ql
