// quillane-large-library ARCHIVE BOOKS [NOTES] shows the shelf screen offscreen at the size of a
// phone, in a home of its own, and times a large library as a reader meets it: it imports the
// archive of BOOKS books, opens each once, so that its chapters are found and stored, and gives
// each NOTES notes (none by default), launches again on them in a process of its own, and selects
// and deletes them all. It prints as JSON the longest wait of the main thread's event loop in each,
// found by a timer that asks to run every millisecond, the import's time until every book is on the
// shelf, and the launch's peak memory:
//
//   {"books", "import_s", "import_stall_ms", "launch_stall_ms", "launch_peak_mib",
//    "launch_engine_processes", "launch_engine_peak_mib", "delete_stall_ms"}
//
// The launch starts the web engine as the application's does: "launch_peak_mib" is the peak of
// this process's resident memory, and "launch_engine_peak_mib" the sum of the peaks of the
// engine's processes.

#include "BenchSupport.h"

#include "App/Launch/LaunchImageVC.h"
#include "App/Wiring/Layers.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

using namespace ql;
using namespace ql::bench;

namespace {

constexpr QSize phoneSize(375, 667);
constexpr qint64 patienceMs = 600'000;
constexpr QLatin1String launchOption("--launch");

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

/// Finds every book's chapters as its first opening does, and gives it `notes` notes spread
/// over its chapters, as a reader who has marked it all over would have.
bool openEachOnce(qsizetype notes)
{
    const QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
    const QObject receiver;
    qsizetype chaptered = 0;
    NotificationCenter::observe(kLocalTxtBookChapteringNotification, &receiver,
                                [&] { ++chaptered; });
    for (const BookPtr &book : books)
        chaptering(book);
    if (!runUntil([&] { return chaptered == books.size(); }))
        return false;

    constexpr qsizetype noteLength = 16;
    constexpr qsizetype spacing = 40;
    for (const BookPtr &book : books) {
        const qsizetype chapters = book->chapters.size();
        for (qsizetype note = 0; note < notes && chapters > 0; ++note) {
            auto label = std::make_shared<BookLabel>();
            label->bid = book->bid;
            label->chapterIndex = note % chapters;
            label->range = {2 + note / chapters * spacing, noteLength};
            label->labelContent = "人物初见于此，与后文呼应";
            label->editDate = Clock::now();
            book->addBookLabel(label);
        }
        book->save();
    }
    QLUserCacheManager::waitForBookSaves();
    return true;
}

/// The peak of a process's resident memory so far, in KiB.
qint64 peakKib(const QString &process)
{
    QFile status("/proc/" + process + "/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression peak(R"(VmHWM:\s*(\d+) kB)");
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

/// The processes that this one started, and those that they started in turn: the web engine's.
QStringList descendants()
{
    QHash<QString, QStringList> children;
    for (const QString &process : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + process + "/stat");
        if (!process.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // The name in brackets may hold spaces; the parent is the second field after it.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[QString::fromLatin1(fields[1])].append(process);
    }
    QStringList found;
    QStringList waiting{QString::number(QCoreApplication::applicationPid())};
    while (!waiting.isEmpty()) {
        const QStringList next = children.value(waiting.takeLast());
        found += next;
        waiting += next;
    }
    return found;
}

/// Starts the web engine as the application does once its shelf is up, while the launch picture
/// stands still, and waits until its processes have come and settled.
bool startWebEngine()
{
    constexpr int settleMs = 2000;
    WebView::startEngineAhead();
    if (!runUntil([] { return WebView::isEngineStarted() && !descendants().isEmpty(); }, 60'000))
        return false;
    idle(settleMs);
    return true;
}

void print(const QJsonObject &report)
{
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
}

/// Launches on the stored books as the application does: it reads them ahead on a worker while
/// the launch screen shows, shows the shelf, and then starts the web engine. The launch screen's
/// first frame, which loads the fonts, comes before the watch, as it comes before the books in
/// the application; the engine's start comes after it, in the launch picture's still second. The
/// peak memory is this process's, and apart that of the engine's processes.
int launch(qsizetype books)
{
    Wiring::registerLayers();
    AppWindow::shared().resize(phoneSize);
    AppWindow::shared().setRootScreen(std::make_unique<LaunchImageVC>());
    AppWindow::shared().show();
    idle(500);
    QJsonObject report;
    {
        const StallWatch watch;
        bool areBooksRead = false;
        QLUserCacheManager::readAllBooksAhead(qApp, [&] { areBooksRead = true; });
        runUntil([&] { return areBooksRead; });
        BookShelfVC *shelf = showShelf();
        idle(500);
        report["launch_stall_ms"] = watch.longestMs();
        if (booksShown(*shelf) != books) {
            std::fputs("The launch did not show every book\n", stderr);
            return 1;
        }
    }
    if (!startWebEngine()) {
        std::fputs("The web engine did not start\n", stderr);
        return 1;
    }
    const QStringList engine = descendants();
    qint64 enginePeak = 0;
    for (const QString &process : engine)
        enginePeak += peakKib(process);
    report["launch_peak_mib"] = peakKib("self") / 1024;
    report["launch_engine_processes"] = engine.size();
    report["launch_engine_peak_mib"] = enginePeak / 1024;
    print(report);
    return 0;
}

/// Runs launch() in a process of its own on the same home, and adds what it reports.
bool launchAgain(qsizetype books, QJsonObject &report)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {launchOption, QString::number(books)});
    if (!process.waitForFinished(int(patienceMs)) || process.exitCode() != 0)
        return false;
    const QJsonObject launched = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (auto figure = launched.begin(); figure != launched.end(); ++figure)
        report[figure.key()] = figure.value();
    return true;
}

int run(const QString &archive, qsizetype books, qsizetype notes)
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
    if (!openEachOnce(notes)) {
        std::fputs("The books' chapters were not all found\n", stderr);
        return 1;
    }
    idle(500);
    if (!launchAgain(books, report)) {
        std::fputs("The launch failed\n", stderr);
        return 1;
    }

    QLUserCacheManager::removeMemoryCacheBooks();
    shelf = showShelf();
    idle(500);
    shelf->showMangeView();
    idle(500);
    {
        const StallWatch watch;
        shelf->bookShelfNavButtonClick(ShelfNavButton::SelectAll);
        shelf->QLBookShelfVCDelegateTypeEntity(ShelfBookAction::Delete, nullptr);
        idle(500);
        report["delete_stall_ms"] = watch.longestMs();
    }
    print(report);
    return booksShown(*shelf) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QLatin1String(argv[1]) == launchOption) {
        const Process process(argc, argv);
        return launch(QString(argv[2]).toLongLong());
    }
    if (argc != 3 && argc != 4) {
        std::fputs("Usage: quillane-large-library ARCHIVE BOOKS [NOTES]\n", stderr);
        return 2;
    }
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    return run(QString::fromLocal8Bit(argv[1]), QString(argv[2]).toLongLong(),
               argc == 4 ? QString(argv[3]).toLongLong() : 0);
}
