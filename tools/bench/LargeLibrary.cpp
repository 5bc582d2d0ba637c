// quillane-large-library ARCHIVE BOOKS shows the shelf screen offscreen at the size of a phone, in
// a home of its own, and times a large library as a reader meets it: it imports the archive of
// BOOKS books, launches again on them with none in memory, and selects and deletes them all. It
// prints as JSON the longest wait of the main thread's event loop in each, found by a timer that
// asks to run every millisecond, and the import's time until every book is on the shelf:
//
//   {"books", "import_s", "import_stall_ms", "launch_stall_ms", "delete_stall_ms"}

#include "App/Wiring/Layers.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

using namespace ql;

namespace {

constexpr QSize phoneSize(375, 667);
constexpr qint64 patienceMs = 600'000;

void isolate(const QTemporaryDir &home)
{
    qputenv("QUILLANE_HOME", home.filePath("home").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

/// The longest gap between two turns of the event loop while it lives.
class StallWatch
{
public:
    StallWatch()
    {
        m_beat.callOnTimeout([this] {
            m_longest = std::max(m_longest, m_sinceBeat.restart());
        });
        m_sinceBeat.start();
        m_beat.start(1);
    }

    /// Includes the wait that is running now.
    qint64 longestMs() const { return std::max(m_longest, m_sinceBeat.elapsed()); }

private:
    QTimer m_beat;
    QElapsedTimer m_sinceBeat;
    qint64 m_longest = 0;
};

/// Runs the event loop until the condition holds; false if it never does.
bool runUntil(const std::function<bool()> &condition, qint64 patience = patienceMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > patience)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// Lets the loop run a while, so that what a change set going ends.
void idle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    runUntil([&] { return waited.elapsed() >= ms; });
}

BookShelfVC *showShelf()
{
    auto owned = std::make_unique<BookShelfVC>();
    BookShelfVC *shelf = owned.get();
    AppWindow::shared().setRootScreen(std::make_unique<NavigationController>(std::move(owned)));
    return shelf;
}

qsizetype booksShown(BookShelfVC &shelf)
{
    return std::ranges::count_if(shelf.bookShelfDataSource().bookShelfArr,
                                 [](const ShelfItem &item) { return bookOf(item) != nullptr; });
}

int run(const QString &archive, qsizetype books)
{
    Wiring::registerLayers();
    auto user = std::make_shared<User>();
    user->un = "library";
    user->unId = "library";
    UserManager2::cacheUser(user);
    QLUserCacheManager::setRecommendBooksTapped();
    AppWindow::shared().resize(phoneSize);
    AppWindow::shared().show();
    BookShelfVC *shelf = showShelf();
    idle(500);

    QJsonObject report{{"books", books}};
    {
        const StallWatch watch;
        QElapsedTimer import;
        import.start();
        LNFileManager &importer = LNFileManager::defaultManager();
        importer.fileManagerConductWithFilePath(QUrl::fromLocalFile(archive));
        bool isImported = false;
        importer.whenIdle(qApp, [&] { isImported = true; });
        // The shelf takes the last notices within a few hundred milliseconds of the import's end.
        constexpr qint64 lastNoticesMs = 2000;
        runUntil([&] { return isImported || booksShown(*shelf) == books; });
        if (!runUntil([&] { return booksShown(*shelf) == books; }, lastNoticesMs)) {
            std::fputs("The books did not all reach the shelf\n", stderr);
            return 1;
        }
        report["import_s"] = double(import.elapsed()) / 1000;
        report["import_stall_ms"] = watch.longestMs();
    }
    QLUserCacheManager::waitForBookSaves();
    idle(500);

    QLUserCacheManager::removeMemoryCacheBooks();
    {
        const StallWatch watch;
        shelf = showShelf();
        idle(500);
        report["launch_stall_ms"] = watch.longestMs();
    }

    shelf->showMangeView();
    idle(500);
    {
        const StallWatch watch;
        shelf->bookShelfNavButtonClick(ShelfNavButton::SelectAll);
        shelf->QLBookShelfVCDelegateTypeEntity(ShelfBookAction::Delete, nullptr);
        idle(500);
        report["delete_stall_ms"] = watch.longestMs();
    }
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
    return booksShown(*shelf) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("Usage: quillane-large-library ARCHIVE BOOKS\n", stderr);
        return 2;
    }
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    return run(QString::fromLocal8Bit(argv[1]), QString(argv[2]).toLongLong());
}
