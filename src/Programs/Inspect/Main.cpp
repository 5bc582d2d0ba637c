// quillane-inspect imports one file in a home of its own, opens each book that comes of it in the
// reader, offscreen at the size of a phone, and prints what it found as JSON:
//
//   {"messages": [toasts], "books": [{"name", "type", "chapters": [titles], "first_page_ms",
//    "pages"}]}
//
// It exits 0 when the file gave at least one book.

#include "App/Wiring/Layers.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/Screen.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace ql;

namespace {

constexpr QSize phoneSize(375, 667);
/// Long enough for the cutting of a very large book; reached only when something is stuck.
constexpr int patienceMs = 120'000;

struct Options
{
    QString file;
    bool allPages = false;
    QString textPath;
    QString pngPath;
};

bool waitUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(patienceMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

/// The home must be chosen before anything asks for it, so this runs before the application.
void isolate(const QTemporaryDir &home)
{
    qputenv("QUILLANE_HOME", home.filePath("home").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void signInLocally()
{
    auto user = std::make_shared<User>();
    user->un = "inspect";
    user->unId = "inspect";
    UserManager2::cacheUser(user);
}

/// Collects the toasts shown while it lives.
class Messages : public QObject
{
public:
    Messages()
    {
        NotificationCenter::observe(kToastShownNotification, this, [this](const Notification &n) {
            texts.append(n.object.toString());
        });
    }

    QStringList texts;
};

/// The import takes the file away, so it is given a copy.
QList<BookPtr> importCopyOf(const QString &file)
{
    const QString inbox = QDir(Home::documents()).filePath("Inbox");
    QDir().mkpath(inbox);
    const QString copy = QDir(inbox).filePath(QFileInfo(file).fileName());
    if (!QFile::copy(file, copy)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
        return {};
    }

    LNFileManager::defaultManager().fileManagerConductWithFilePath(QUrl::fromLocalFile(copy));
    const QObject receiver;
    bool isIdle = false;
    LNFileManager::defaultManager().whenIdle(&receiver, [&] { isIdle = true; });
    if (!waitUntil([&] { return isIdle; }))
        return {};

    QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
    std::ranges::sort(books, {}, [](const BookPtr &book) { return book->bid; });
    return books;
}

/// One book open in the reader, with pages that turn at once.
class Reading
{
public:
    explicit Reading(const BookPtr &book)
        : controller(QLBaseReaderController::readerControllerForBook(book))
    {
        auto *screen = new Screen;
        screen->setNavigationBarHidden(true);
        container = PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
            TurnPageAnimation::None, screen->view());
        fillWith(screen->view(), container);
        AppWindow::shared().setRootScreen(new NavigationController(screen));
        if (controller)
            controller->setPageViewController(container);
    }

    /// Milliseconds from the request to the painted first page, or nothing when none came.
    std::optional<qint64> openFirstPage()
    {
        if (!controller)
            return std::nullopt;
        QElapsedTimer clock;
        clock.start();
        controller->rcSetupWhenEnterReaderWithPendingChapterIndex(std::nullopt);
        if (!waitForPage())
            return std::nullopt;
        firstPage = AppWindow::shared().grab();
        return clock.elapsed();
    }

    [[nodiscard]] bool waitForPage() const
    {
        if (const CHMWebVC *chm = chmPage())
            return waitUntil(
                [&] { return !chm->bookReaderPath().isEmpty() || !chm->message().isEmpty(); });
        if (const WebReaderVC *web = webPage())
            return waitUntil([&] { return web->documentView() || web->hasShownPage(); });
        return waitUntil([&] { return controller->rcCanMenuRespond(); });
    }

    /// A CHM book's pages that its contents list and its file holds, a converted document's pages,
    /// and one for an HTML book; nothing for a book that is cut into pages.
    std::optional<qsizetype> countOfWebPages() const
    {
        if (chmPage()) {
            const CHMDocumentPtr document = CHMDocument::CurrentDocument();
            if (!waitUntil([&] { return document->tocIsReady(); }))
                return std::nullopt;
            const auto toc = document->tocSource();
            return toc ? std::ranges::count_if(toc->pageList(),
                                               [&](const CHMLinkItem *page) {
                                                   return document->exist(chmObjectPath(
                                                       CHMTableOfContent::pagePart(page->path())));
                                               })
                       : 0;
        }
        if (const WebReaderVC *web = webPage())
            return web->documentView() ? web->documentView()->document()->pageCount() : 1;
        return std::nullopt;
    }

    /// The text of every page from here on, a page to an entry.
    QStringList readToEnd()
    {
        QStringList pages;
        do {
            if (!waitForPage())
                break;
            pages.append(controller->rcPageContent());
        } while (container->turnPage(TurnDirection::Forward));
        return pages;
    }

    const std::unique_ptr<QLBaseReaderController> controller;
    PXPageViewControllerProtocol *container = nullptr;
    QPixmap firstPage;

private:
    const CHMWebVC *chmPage() const
    {
        const auto *chm = dynamic_cast<const QLCHMReaderController *>(controller.get());
        return chm ? chm->chmWeb() : nullptr;
    }

    const WebReaderVC *webPage() const
    {
        const auto *web = dynamic_cast<const QLWebReaderController *>(controller.get());
        return web ? web->webReader() : nullptr;
    }
};

QJsonArray chapterTitles(const Book &book)
{
    QJsonArray titles;
    for (const ChapterPtr &chapter : book.chapters.items())
        titles.append(chapter->vn);
    return titles;
}

QString typeName(const Book &book)
{
    return QFileInfo(book.localFilePath()).suffix().toLower();
}

bool writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

/// Opens the book and describes it. The pages' text is added to `pages` when all are cut, and the
/// first page is saved as a picture when `pngPath` is given.
QJsonObject inspect(const BookPtr &book, const Options &options, const QString &pngPath,
                    QStringList &pages)
{
    QJsonObject entry{{"name", book->bookName}, {"type", typeName(*book)}};
    Reading reading(book);
    const std::optional<qint64> milliseconds = reading.openFirstPage();
    entry["first_page_ms"] = milliseconds ? QJsonValue(*milliseconds) : QJsonValue();
    if (milliseconds && !pngPath.isEmpty())
        reading.firstPage.save(pngPath, "PNG");
    if (const std::optional<qsizetype> webPages =
            milliseconds ? reading.countOfWebPages() : std::nullopt) {
        entry["pages"] = *webPages;
    } else if (milliseconds && options.allPages) {
        const QStringList read = reading.readToEnd();
        entry["pages"] = read.size();
        pages += read;
    }
    // A text book finds its chapters as it opens.
    entry["chapters"] = chapterTitles(*book);
    return entry;
}

std::optional<Options> parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Imports a file and opens each of its books in the reader.");
    parser.addHelpOption();
    const QCommandLineOption allPages("all-pages", "Cut every chapter and count the pages.");
    const QCommandLineOption text("text", "With --all-pages, write the pages' text to OUT.", "OUT");
    const QCommandLineOption png("png", "Write the first page as a PNG to OUT.", "OUT");
    parser.addOptions({allPages, text, png});
    parser.addPositionalArgument("FILE", "The book or archive.");
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return std::nullopt;
    }
    return Options{.file = QFileInfo(parser.positionalArguments().first()).absoluteFilePath(),
                   .allPages = parser.isSet(allPages),
                   .textPath = parser.value(text),
                   .pngPath = parser.value(png)};
}

int run(const Options &options)
{
    Wiring::registerLayers();
    signInLocally();
    AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
    AppWindow::shared().resize(phoneSize);
    AppWindow::shared().show();

    const Messages messages;
    const QList<BookPtr> books = importCopyOf(options.file);
    QJsonArray entries;
    QStringList pages;
    for (const BookPtr &book : books)
        entries.append(inspect(book, options, entries.isEmpty() ? options.pngPath : "", pages));

    const bool writesText = options.allPages && !options.textPath.isEmpty();
    if (writesText && !writeText(options.textPath, pages.join('\n')))
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(options.textPath));
    const QJsonObject report{{"messages", QJsonArray::fromStringList(messages.texts)},
                             {"books", entries}};
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
    return books.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    const std::optional<Options> options = parse(QCoreApplication::arguments());
    return options ? run(*options) : 1;
}
