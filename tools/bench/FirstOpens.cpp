// quillane-first-opens runs the application offscreen at the size of a phone, in a home of its own
// with its own local server, as a guest, and times the first open of each main screen after a
// launch as a reader meets it, a few seconds after the launch screen: the user centre, the store
// and a store page, each a web page; and, after it has imported a novel of 17,000 chapters and
// opened it once, a launch in a process of its own on that home and the book's opening from the
// shelf. It prints as JSON the longest wait of the main thread's event loop in each, found by a
// timer that asks to run every millisecond:
//
//   {"user_centre_stall_ms", "store_stall_ms", "store_page_stall_ms", "long_book_stall_ms"}

#include "BenchSupport.h"

#include "App/Launch/LaunchImageVC.h"
#include "App/QLAppDelegate.h"
#include "App/Wiring/Screens.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Device/UUIDHandler.h"
#include "LocalServer/Server.h"
#include "Network/NetworkService.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Core/Home.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Web/WebView.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/QLAppDelegateHelper.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <functional>

using namespace ql;
using namespace ql::bench;

namespace {

constexpr QSize phoneSize(375, 667);
constexpr qint64 patienceMs = 120'000;
/// How long a reader looks at the shelf after the launch before tapping on.
constexpr int lookAtTheShelfMs = 3000;
constexpr int longBookChapters = 17'000;
const QString longBookTitle = QStringLiteral("万章");
constexpr QLatin1String relaunchOption("--relaunch");

/// The screens have no meta-object of their own, so that they are found by their C++ type.
template<typename Widget>
QList<Widget *> widgetsOfType()
{
    QList<Widget *> found;
    for (QWidget *widget : AppWindow::shared().findChildren<QWidget *>()) {
        if (auto *typed = dynamic_cast<Widget *>(widget))
            found.append(typed);
    }
    return found;
}

template<typename Widget>
Widget *widgetOfType()
{
    return widgetsOfType<Widget>().value(0);
}

std::unique_ptr<server::Server> startServer()
{
    auto local = std::make_unique<server::Server>(
        server::Options{.dataFolder = Home::library() + "/Server", .offersNewUserGift = false});
    if (!local->start())
        return nullptr;
    Config::setLocalServerAddress(local->baseUrl());
    return local;
}

bool signInAsGuest()
{
    bool isAnswered = false;
    NetworkService::visitorLoginWithRequestCompletionBlcok(
        LoginAndRegisterRequest{.idfa = UUIDHandler::uniqueIdfa()},
        [&](const NetworkError &, const auto &result) {
            // A guest is kept under a name of its own, as the sign-in screen keeps one.
            if (const UserPtr user = result.resultModel) {
                user->unId = QString(user->un).replace("书友", "traveller");
                UserManager2::cacheUser(user);
            }
            isAnswered = true;
        });
    return runUntil([&] { return isAnswered; }) && UserManager2::cachedUser();
}

/// Launches and waits until the launch screen has gone and the reader has looked at the shelf.
BookShelfVC *launch(QLAppDelegate &delegate)
{
    AppWindow::shared().resize(phoneSize);
    delegate.applicationDidFinishLaunchingWithOptions({});
    if (!runUntil([&] { return delegate.isLaunched(); }))
        return nullptr;
    if (auto *launchScreen = widgetOfType<LaunchImageVC>())
        launchScreen->skip();
    idle(lookAtTheShelfMs);
    return widgetOfType<BookShelfVC>();
}

/// Whether a page of that kind shows, loaded.
template<typename Page>
bool showsLoaded()
{
    for (Page *page : widgetsOfType<Page>()) {
        if (page->isVisible() && page->webView() && !page->webView()->isLoading()
            && WebView::isEngineLoaded())
            return true;
    }
    return false;
}

bool showsBookPage()
{
    for (BookPageVC *page : widgetsOfType<BookPageVC>()) {
        if (page->isVisible() && page->pageType == BookPageType::Content
            && !page->contentStr.string().isEmpty())
            return true;
    }
    return false;
}

/// Times what `open` starts until `isOpen`, and a little after, while the page draws.
std::optional<qint64> timeFirstOpen(const std::function<void()> &open,
                                    const std::function<bool()> &isOpen)
{
    constexpr int drawingMs = 500;
    const StallWatch watch;
    open();
    if (!runUntil(isOpen))
        return std::nullopt;
    idle(drawingMs);
    return watch.longestMs();
}

RootTabBar *tabBar()
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

BookPtr longBook()
{
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->bookName == longBookTitle)
            return book;
    }
    return nullptr;
}

QString writeLongBook(const QTemporaryDir &folder)
{
    QString text;
    for (int chapter = 1; chapter <= longBookChapters; ++chapter)
        text += QStringLiteral("第%1章 潮声\n").arg(chapter)
                + QString("潮来潮去，万章独有的一句。").repeated(3) + '\n';
    const QString path = folder.filePath(longBookTitle + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    return path;
}

/// Opens the long book once, so that its chapters are found and stored, and closes it.
bool readLongBookOnce(QLAppDelegate &delegate, BookShelfVC &shelf, const QTemporaryDir &folder)
{
    const QString path = writeLongBook(folder);
    if (path.isEmpty() || !delegate.applicationOpenURL(QUrl::fromLocalFile(path))
        || !runUntil([] { return longBook() != nullptr; }))
        return false;
    const BookPtr book = longBook();
    Wiring::checkAndOpenBook(shelf, book);
    if (!runUntil(showsBookPage)
        || !runUntil([&] { return book->chapters.size() == longBookChapters; }))
        return false;
    auto *reader = widgetOfType<BookReaderVC>();
    reader->exitBookReaderVCWithCompletionBlock();
    if (!runUntil([] { return !widgetOfType<BookReaderVC>(); }))
        return false;
    QLUserCacheManager::waitForBookSaves();
    return true;
}

void print(const QJsonObject &report)
{
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
}

int fail(const char *message)
{
    std::fprintf(stderr, "%s\n", message);
    return 1;
}

/// In a process of its own on the same home: a launch, and the long book opened from the shelf.
int relaunch()
{
    const std::unique_ptr<server::Server> local = startServer();
    QLAppDelegate delegate;
    BookShelfVC *shelf = launch(delegate);
    const BookPtr book = longBook();
    if (!shelf || !book)
        return fail("The relaunch did not show the long book");
    const auto stall = timeFirstOpen([&] { Wiring::checkAndOpenBook(*shelf, book); },
                                     showsBookPage);
    if (!stall)
        return fail("The long book did not open");
    print({{"long_book_stall_ms", *stall}});
    return 0;
}

int run()
{
    const std::unique_ptr<server::Server> local = startServer();
    if (!local)
        return fail("The local server did not start");
    if (!signInAsGuest())
        return fail("The server refused a guest");
    QLUserCacheManager::setRecommendBooksTapped();
    QJsonObject report;
    {
        QLAppDelegate delegate;
        BookShelfVC *shelf = launch(delegate);
        if (!shelf || !tabBar())
            return fail("The launch did not show the shelf");
        const std::pair<const char *, std::function<void()>> opens[] = {
            {"user_centre_stall_ms", [] { tabBar()->switchToIndex(Tab::UserCentre); }},
            {"store_stall_ms", [] { tabBar()->switchToIndex(Tab::Store); }},
            {"store_page_stall_ms", [&] { delegate.open(Destination::WebTopUp); }},
        };
        const std::function<bool()> loaded[] = {showsLoaded<UserCenterWebVC>,
                                                showsLoaded<BookCityWebVC>,
                                                showsLoaded<CommonWebVC>};
        for (std::size_t index = 0; index < std::size(opens); ++index) {
            const auto stall = timeFirstOpen(opens[index].second, loaded[index]);
            if (!stall)
                return fail("A page did not open");
            report[opens[index].first] = *stall;
        }
        tabBar()->switchToIndex(Tab::Bookshelf);
        idle(500);
        const QTemporaryDir folder;
        if (!readLongBookOnce(delegate, *shelf, folder))
            return fail("The long book did not open the first time");
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {relaunchOption});
    if (!process.waitForFinished(int(patienceMs)) || process.exitCode() != 0)
        return fail("The relaunch failed");
    const QJsonObject relaunched = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (auto figure = relaunched.begin(); figure != relaunched.end(); ++figure)
        report[figure.key()] = figure.value();
    print(report);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && QLatin1String(argv[1]) == relaunchOption) {
        const Process process(argc, argv);
        return relaunch();
    }
    if (argc != 1) {
        std::fputs("Usage: quillane-first-opens\n", stderr);
        return 2;
    }
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    return run();
}
