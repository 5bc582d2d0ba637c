#include "App/QLAppDelegate.h"

#include "App/Events/Inbox.h"
#include "App/Events/PushPayload.h"
#include "App/Events/Reminders.h"
#include "App/Events/Session.h"
#include "App/Wiring/Audiobooks.h"
#include "App/Wiring/Screens.h"
#include "App/Wiring/Services.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Network/Downloads/ImageLoader.h"
#include "Network/Log/LogUpload.h"
#include "Platform/Application/LocalNotifications.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/NetworkAcceleration.h"
#include "Platform/Services/PushService.h"
#include "Platform/Services/SystemSearch.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <typeinfo>

namespace ql {

namespace {

void bringWindowForward()
{
    AppWindow &window = AppWindow::shared();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

void reportOpened(const QVariantMap &payload)
{
    if (const QString id = PushPayload::messageId(payload); !id.isEmpty())
        PushService::reportOpened(id);
}

bool openFile(const QString &path)
{
    const bool isBook = LNFileManager::isSupportedFilePath(path);
    if (isBook) {
        Inbox::receive(path);
    } else {
        LNFileManager::logUnsupportedFile(path);
        ViewUtils::showToast("暂不支持该文件格式");
    }
    return isBook;
}

} // namespace

void QLAppDelegate::followLifeCycle()
{
    NotificationCenter::observe(kApplicationDidEnterBackgroundNotification, this,
                                [this] { applicationDidEnterBackground(); });
    NotificationCenter::observe(kApplicationWillEnterForegroundNotification, this,
                                [this] { applicationWillEnterForeground(); });
    NotificationCenter::observe(kApplicationWillTerminateNotification, this,
                                [this] { applicationWillTerminate(); });
    LifeCycle::follow(AppWindow::shared());
    LocalNotifications::start(this, [this](const QVariantMap &userInfo) {
        bringWindowForward();
        applicationDidReceiveLocalNotification(userInfo);
    });
}

void QLAppDelegate::applicationDidEnterBackground()
{
    Reminders::setupLocalNotification();
    Reminders::addLocalNotification();
    LoggerManager::getUserLogConfig();
}

void QLAppDelegate::applicationWillEnterForeground()
{
    NetworkAcceleration::activate();
    doAfterHomeBackOrLaunch();
    if (NavigationController *stack = rootNav(); stack && stack->screens().size() == 1)
        Wiring::refreshIfStorePage(*stack->activeScreen());
}

void QLAppDelegate::applicationWillTerminate()
{
    QLUserCacheManager::cacheAdvsForAdvType({}, AdvType::Popup);
    NetworkAcceleration::stop();
    Wiring::endAudiobooks();
}

void QLAppDelegate::doAfterHomeBackOrLaunch()
{
    Reminders::deleteLocalNotification();
    LocalNotifications::setBadgeNumber(0);
    Wiring::userTokenAfreshRequest();
}

void QLAppDelegate::applicationDidReceiveMemoryWarning()
{
    ImageLoader::clearMemory();
}

void QLAppDelegate::applicationWasStartedAgain(const OpenRequest &request)
{
    if (!m_isLaunched)
        return m_waitingRequests.append(request);

    const ApplicationState state = LifeCycle::state();
    bringWindowForward();
    handleRequest(request, state);
}

void QLAppDelegate::handleRequest(const OpenRequest &request, ApplicationState state)
{
    if (!request.pushPayload.isEmpty())
        applicationDidReceiveRemoteNotification(request.pushPayload, state);
    for (const QUrl &url : request.urls)
        applicationOpenURL(url);
    if (!request.shortcutType.isEmpty())
        applicationPerformActionForShortcutItem(request.shortcutType);
}

bool QLAppDelegate::handleDrag(QEvent &event)
{
    if (event.type() != QEvent::DragEnter && event.type() != QEvent::DragMove
        && event.type() != QEvent::Drop)
        return false;
    auto &drag = static_cast<QDropEvent &>(event);
    if (!drag.mimeData()->hasUrls() || !drag.possibleActions().testFlag(Qt::CopyAction))
        return false;

    // After a move the file manager would delete the user's file.
    drag.setDropAction(Qt::CopyAction);
    drag.accept();
    if (event.type() == QEvent::Drop)
        applicationWasStartedAgain({.urls = drag.mimeData()->urls()});
    return true;
}

bool QLAppDelegate::applicationOpenURL(const QUrl &url)
{
    if (url.isLocalFile())
        return openFile(url.toLocalFile());

    if (const QString bookId = SystemSearch::identifierOfLink(url); !bookId.isEmpty()) {
        NotificationCenter::post(KSpotlightSearchOpenNotification, {{"bookid", bookId}});
        return false;
    }
    const bool isTaken =
        m_deepLinks.route(url) || (url.scheme() != "quillane" && Wiring::handleSocialCallback(url));
    // A web address, say, leads nowhere here, and nothing happening would look like a fault.
    if (!isTaken)
        ViewUtils::showToast("暂不支持打开该链接");
    return false;
}

bool QLAppDelegate::applicationPerformActionForShortcutItem(const QString &type)
{
    if (!isSignedIn() || AppWindow::shared().presentedScreen())
        return false;

    if (type == "booksearch") {
        openUnlessOnTop(Destination::StoreSearch);
    } else if (type == "wifitransmit") {
        openUnlessOnTop(Destination::WifiTransfer);
    } else if (type == "recentread") {
        const QList<BookPtr> books = QLUserCacheManager::allSortedCachedBooks();
        if (m_bookShelfVC && !books.isEmpty())
            Wiring::checkAndOpenBook(*m_bookShelfVC, books.first());
    } else {
        return false;
    }
    return true;
}

void QLAppDelegate::openUnlessOnTop(Destination destination)
{
    std::unique_ptr<Screen> screen = Wiring::makeScreen(destination);
    const Screen *top = rootNav() ? rootNav()->topScreen() : nullptr;
    if (!screen || !top || typeid(*top) != typeid(*screen))
        push(std::move(screen));
}

void QLAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const QByteArray &token)
{
    PushService::bindDeviceToken(token);
    UserDefaults::setValue(kDeviceTokenCacheKey, token);
}

void QLAppDelegate::applicationDidReceiveRemoteNotification(const QVariantMap &payload,
                                                            ApplicationState state)
{
    if (state == ApplicationState::Active)
        return LocalNotifications::schedule({PushPayload::asLocalNotification(payload)});

    reportOpened(payload);
    handleNotificationWithUserInfo(payload);
}

void QLAppDelegate::applicationDidReceiveLocalNotification(const QVariantMap &userInfo)
{
    reportOpened(userInfo);
    if (PushPayload::type(userInfo) == PushPayload::Type::VipReminder) {
        // The reminder leads to the membership on the root stack, whatever is presented over it.
        if (NavigationController *stack = rootNav())
            stack->push(Wiring::makeScreen(Destination::VipPurchase));
    } else
        handleNotificationWithUserInfo(userInfo);
}

void QLAppDelegate::handleNotificationWithUserInfo(const QVariantMap &payload)
{
    if (PushPayload::type(payload) == PushPayload::Type::Page)
        openStorePage(PushPayload::pageAddress(payload));
}

} // namespace ql
