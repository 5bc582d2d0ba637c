/*
 * Runs the whole application inside the test process and clears up after it. The constructor
 * settles who the user is before the launch, so that the first screens already find the right one,
 * then launches unless told to wait. The destructor empties the shared window and helper, which
 * outlive the object. An import goes in through the delegate's open-URL path and comes back by a
 * search of the cached books.
 */
#include "App/Support/Application.h"

#include "App/Launch/LaunchImageVC.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Notifications.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Overlay.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Support/Files.h"
#include "Support/Ui.h"

namespace ql::test {

// Guest clears the user, signs in and launches; SignedOut clears and launches; AsLeft only
// launches. Later only clears, so its caller must call launch() and skipLaunchScreen() itself.
Application::Application(Start start, server::Options serverOptions)
    : server(std::move(serverOptions))
{
    if (start != Start::AsLeft)
        UserManager2::cacheUser(nullptr);
    if (start == Start::Guest)
        signInAsGuest();
    if (start != Start::Later) {
        launch();
        skipLaunchScreen();
    }
}

Application::~Application()
{
    // The delegate and the server are destroyed after this body, so the old screens are replaced
    // while both still exist.
    AppWindow::shared().setRootScreen(std::make_unique<Screen>());
    // Asks for the front overlay anew on each pass, so stacked overlays go one by one and no
    // removed one is touched again.
    while (Overlay *overlay = AppWindow::shared().frontModalOverlay())
        overlay->remove();
    settle();
    waitForBackgroundWork();
    QLAppDelegateHelper::sharedInstance().setOpenUrlBookPath({});
}

void Application::launch(const OpenRequest &request)
{
    delegate.applicationDidFinishLaunchingWithOptions(request);
    showWindow();
    if (!waitUntil([this] { return delegate.isLaunched(); }))
        qFatal("The application did not launch");
}

void Application::skipLaunchScreen()
{
    if (auto *launchScreen = find<LaunchImageVC>())
        launchScreen->skip();
    settle();
}

UserPtr Application::signInAsGuest()
{
    // A guest is known by the device, also when the token is renewed.
    UUIDHandler::clearKeyChain();
    const UserPtr guest = server.signInAsGuest(UUIDHandler::uniqueIdfa());
    QLUserCacheManager::removeMemoryCacheBooks();
    return guest;
}

BookPtr Application::importBook(const QString &path)
{
    // The ids from before tell the new book from local files imported earlier. If no unknown id
    // turns up, the result is null.
    const QStringList idsBefore = QLUserCacheManager::allBookIds();
    const QObject listener;
    bool isAdded = false;
    NotificationCenter::observe(kBookAddedNotification, &listener, [&isAdded] { isAdded = true; });
    // A refused URL returns null at once, without the wait for the notification.
    if (!delegate.applicationOpenURL(QUrl::fromLocalFile(path))
        || !waitUntil([&] { return isAdded; }))
        return nullptr;

    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->isLocalFile && !idsBefore.contains(book->bookId()))
            return book;
    }
    return nullptr;
}

BookPtr Application::importBook(const QString &fileName, const QByteArray &content)
{
    return importBook(writeFile(scratchPath(fileName), content));
}

TabBarVC *Application::tabBar() const
{
    return dynamic_cast<TabBarVC *>(QLAppDelegateHelper::sharedInstance().currentTabbarVC());
}

} // namespace ql::test
