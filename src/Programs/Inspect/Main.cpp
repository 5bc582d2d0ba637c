// quillane-inspect imports one file in a home of its own, opens each book that comes of it in the
// reader, offscreen at the size of a phone, and prints what it found as JSON:
//
//   {"messages": [toasts], "books": [{"name", "type", "chapters": [titles], "first_page_ms",
//    "pages"}]}
//
// "first_page_ms" runs from the request to the painted page, timed as a tap on the shelf would open
// the book: in a window that is up and has drawn text already.
//
// With --timings each book also gets "turn_ms" (the median turn to the next page, drawn),
// "font_change_ms" (a larger font, until its page is drawn), "search_ms" (a search for a text that
// the book lacks) and "longest_stall_ms" (the longest wait of the main thread's event loop while
// the file was imported and the book opened), "turn_frame_p99_ms" (for each animation of a
// turn, the time to draw the window that 99 in 100 of its frames stay within), and the longest
// waits of the main thread while the search screen searches the whole book ("search_stall_ms"),
// while reading positions, notes and the book's record are saved ("save_stall_ms") and while the
// list of those notes, topped up to 5,000, opens ("note_list_stall_ms").
//
// With --reopen-at SHARE each book is opened as after a restart, with none of its text in memory,
// at a place that it keeps only as that share: of the whole book for a plain text, else of its
// middle chapter. Its "longest_stall_ms" then counts only the opening.
//
// With --all-pages a CHM book is turned through in the reader, from the first page that its
// contents list to the last: "pages" counts those that showed something and "unreadable_pages"
// those that showed the error view, or the message that the book has nothing to show, in their
// place. Every wait for a page is bounded. An office document or an HTML book is shown whole:
// "pages" counts its pages, none when it shows the error view or a message instead, and
// "unreadable_pages" is then 1, else 0.
//
// With --all-pages and --text OUT the text of every page that showed, of every book and format,
// goes to OUT, with a form feed (U+000C) between pages, so that they can be counted.
//
// It exits 0 when the file gave at least one book.

#include "Annotations/PlaceListVC.h"
#include "App/Wiring/Layers.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "PageEngine/Controllers/PagingReaderController.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "PageEngine/Pages/CTView.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Documents/PdfDocument.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/Screen.h"
#include "Reader/Search/BookSearchOperator.h"
#include "Reader/Search/BookSearchVC.h"
#include "Shell/Controls/ListView.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <optional>

using namespace ql;

namespace {

constexpr QSize phoneSize(375, 667);
/// Long enough for the cutting of a very large book; reached only when something is stuck.
constexpr int patienceMs = 120'000;
/// A book's web page comes from memory; the view itself gives up on one after 15 seconds.
constexpr int webPagePatienceMs = 20'000;

struct Options
{
    QString file;
    bool allPages = false;
    bool timings = false;
    std::optional<double> reopenAt;
    QString textPath;
    QString pngPath;
};

/// How the main thread waits: turning, it answers at once, as the timings want; asleep, it leaves
/// the cores to the workers whose throughput is measured.
enum class Wait { Turning, Asleep };

bool waitUntil(const std::function<bool()> &condition, int patience = patienceMs,
               Wait how = Wait::Turning)
{
    constexpr int turnMs = 10;
    const QDeadlineTimer deadline(patience);
    // Wakes a sleeping loop now and then for the deadline.
    QTimer wake;
    if (how == Wait::Asleep)
        wake.start(turnMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (how == Wait::Asleep)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, turnMs);
    }
    return true;
}

double millisecondsSince(const QElapsedTimer &clock)
{
    constexpr double nanosecondsPerMillisecond = 1e6;
    return double(clock.nsecsElapsed()) / nanosecondsPerMillisecond;
}

std::optional<double> median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    const auto middle = values.begin() + qsizetype(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

/// Finds the longest time that the main thread's event loop went without a turn, by a timer that
/// asks to run every millisecond.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_timer.start();
        m_sinceTick.start();
    }

    qint64 longestMs() const { return std::max<qint64>(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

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

/// The import takes the file away, so it is given a copy. Empty when the file cannot be read.
QString copyIntoInbox(const QString &file)
{
    const QString inbox = QDir(Home::documents()).filePath("Inbox");
    QDir().mkpath(inbox);
    const QString copy = QDir(inbox).filePath(QFileInfo(file).fileName());
    if (QFile::copy(file, copy))
        return copy;
    std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
    return {};
}

QList<BookPtr> import(const QString &copy)
{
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

enum class PageText { Dropped, Kept };

/// The pages of a book shown whole: those that show something, and those that show the error
/// view or a message in their place, where that is known without turning through them.
struct WebPages
{
    qsizetype shown = 0;
    std::optional<qsizetype> unreadable;
};

/// One book open in the reader, with pages that turn at once.
class Reading
{
public:
    explicit Reading(const BookPtr &book, TurnPageAnimation animation = TurnPageAnimation::None)
        : controller(QLBaseReaderController::readerControllerForBook(book))
    {
        auto screen = std::make_unique<Screen>();
        screen->setNavigationBarHidden(true);
        container = PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
            animation, screen->view());
        fillWith(screen->view(), container);
        auto owned = std::make_unique<NavigationController>(std::move(screen));
        stack = owned.get();
        AppWindow::shared().setRootScreen(std::move(owned));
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
        firstPage = pictureOfWindow();
        return clock.elapsed();
    }

    /// The window once the pictures on its pages are in: a large one is read off the main thread
    /// after its page is first painted, as on the screen.
    static QPixmap pictureOfWindow()
    {
        QWidget &window = AppWindow::shared();
        (void)window.grab();
        const auto isLoading = [&] {
            return std::ranges::any_of(window.findChildren<CTView *>(), &CTView::isLoadingPictures);
        };
        (void)waitUntil([&] { return !isLoading(); }, webPagePatienceMs);
        return window.grab();
    }

    [[nodiscard]] bool waitForPage() const
    {
        if (const CHMWebVC *chm = chmPage())
            return waitUntil([&] { return chm->hasSettled(); }, webPagePatienceMs);
        if (const WebReaderVC *web = webPage())
            return waitUntil([&] { return web->documentView() || web->hasShownPage(); });
        return waitUntil([&] { return controller->rcCanMenuRespond() && !isStillUnpacking(); });
    }

    /// A comic shows a page that knows no total until its archive is unpacked, and cannot be
    /// turned before.
    bool isStillUnpacking() const
    {
        const BookPageVC *page = controller->currentBookPageVC();
        return page && page->pageType == BookPageType::Content && page->totalPage == 0;
    }

    /// Milliseconds of a turn to the next page until it is drawn, the median of some.
    std::optional<double> medianTurnMs()
    {
        constexpr int turns = 41;
        std::vector<double> times;
        QElapsedTimer clock;
        for (int turn = 0; turn < turns; ++turn) {
            clock.start();
            if (!container->turnPage(TurnDirection::Forward) || !waitForPage())
                break;
            drawWindow();
            times.push_back(millisecondsSince(clock));
        }
        return median(times);
    }

    /// Milliseconds from a change of font size until the page in it is drawn, the median of a few
    /// changes up and down.
    std::optional<double> fontChangeMs()
    {
        constexpr double steps[] = {2, -2, 2, -2, 2};
        std::vector<double> times;
        QElapsedTimer clock;
        for (const double step : steps) {
            clock.start();
            BookReaderSetting::sharedBookReaderSetting().fontSize += step;
            controller->rcFontChanged();
            if (!waitForPage())
                return std::nullopt;
            drawWindow();
            times.push_back(millisecondsSince(clock));
        }
        return median(times);
    }

    /// Milliseconds of drawing the whole window for each frame of some animated turns, at the
    /// screen's pixel ratio.
    std::vector<double> turnFrameMs()
    {
        constexpr int turns = 6;
        constexpr int frameWaitMs = 4;
        std::vector<double> frames;
        QElapsedTimer clock;
        for (int turn = 0; turn < turns && container->turnPage(TurnDirection::Forward); ++turn) {
            while (container->isTurning()) {
                QCoreApplication::processEvents(
                    QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, frameWaitMs);
                clock.start();
                drawWindow();
                frames.push_back(millisecondsSince(clock));
            }
            if (!waitForPage())
                break;
        }
        return frames;
    }

    /// Every page of the book, a page to an entry; empty texts unless `withText`.
    QStringList everyPage(PageText withText)
    {
        if (auto *paging = dynamic_cast<PagingReaderController *>(controller.get()))
            return cutEveryChapter(*paging, withText);
        return turnToEnd();
    }

    /// A CHM book's pages that its contents list and its file can give, a converted document's
    /// pages, and one for an HTML book; nothing for a book that is cut into pages. A document or
    /// an HTML book that shows a message in place of its pages shows none, and its one unreadable
    /// page is counted apart.
    std::optional<WebPages> countOfWebPages() const
    {
        if (chmPage()) {
            const CHMDocumentPtr document = CHMDocument::CurrentDocument();
            const auto toc = chmContents();
            const qsizetype shown =
                toc ? std::ranges::count_if(
                    toc->pageList(),
                    [&](const CHMLinkItem *page) {
                        return document->resource(CHMTableOfContent::pagePart(page->path()))
                            .has_value();
                    })
                    : 0;
            return WebPages{.shown = shown};
        }
        const WebReaderVC *web = webPage();
        if (!web)
            return std::nullopt;
        if (!web->message().isEmpty())
            return WebPages{.shown = 0, .unreadable = 1};
        if (const PdfScrollView *document = web->documentView())
            return WebPages{.shown = document->document()->pageCount(), .unreadable = 0};
        return WebPages{.shown = 1, .unreadable = 0};
    }

    /// Turns through a CHM book in the reader from the first page that its contents list to the
    /// last: the text of each page that showed, and the count of those that showed the error view,
    /// or the message that the book has nothing to show, in their place.
    std::optional<std::pair<QStringList, qsizetype>> turnThroughChm()
    {
        CHMWebVC *chm = chmPage();
        if (!chm)
            return std::nullopt;
        const auto toc = chmContents();
        if (!toc && !CHMDocument::CurrentDocument()->tocIsReady())
            return std::nullopt;
        QStringList shown;
        qsizetype unreadable = 0;
        const qsizetype listed = toc ? toc->pageList().size() : 0;
        if (listed > 0)
            chm->loadPath(toc->pageList().first()->path());
        // A book without contents shows its home page alone, and that is its one page.
        for (qsizetype turn = 0; turn < std::max<qsizetype>(1, listed); ++turn) {
            if (!waitForPage())
                return std::nullopt;
            // The message that the book has nothing to show stands in for a page, as the error
            // view does.
            if (chm->isShowingPageError() || !chm->message().isEmpty())
                ++unreadable;
            else
                shown.append(textOfWebPage(chm->webView()));
            const CHMLinkItem *current = chm->currentItem();
            if (!toc || !current || !toc->getNextPage(current))
                break;
            chm->goNextPage();
        }
        return std::pair(shown, unreadable);
    }

    /// The text of each page of a book shown whole: an HTML book's one page, or a converted
    /// document's pages; nothing for a book of another kind.
    std::optional<QStringList> textOfWholeBook()
    {
        WebReaderVC *web = webPage();
        if (!web)
            return std::nullopt;
        if (!web->message().isEmpty())
            return QStringList();
        if (const PdfScrollView *document = web->documentView())
            return textOfPdfPages(*document->document());
        return QStringList{textOfWebPage(web->webView())};
    }

    /// The text that a web page shows.
    static QString textOfWebPage(WebView &view)
    {
        std::optional<QString> text;
        view.evaluate("document.body ? document.body.innerText : ''",
                      [&](const QVariant &value) { text = value.toString(); });
        return waitUntil([&] { return text.has_value(); }, webPagePatienceMs) ? *text : QString();
    }

    static QStringList textOfPdfPages(const PdfDocument &document)
    {
        const QObject receiver;
        QStringList pages;
        for (qsizetype page = 0; page < document.pageCount(); ++page) {
            std::optional<QString> text;
            document.readPageText(page, &receiver, [&](QString read) { text = std::move(read); });
            pages.append(waitUntil([&] { return text.has_value(); }) ? *text : QString());
        }
        return pages;
    }

    const std::unique_ptr<QLBaseReaderController> controller;
    PXPageViewControllerProtocol *container = nullptr;
    NavigationController *stack = nullptr;
    QPixmap firstPage;

private:
    /// Draws the window as the screen would, at its pixel ratio.
    void drawWindow()
    {
        QWidget &window = AppWindow::shared();
        const qreal ratio = window.devicePixelRatioF();
        if (m_frame.size() != window.size() * ratio) {
            m_frame = QImage(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_frame.setDevicePixelRatio(ratio);
        }
        window.render(&m_frame);
    }

    /// A book of pictures or documents has pages of its own, which only turning reaches. A PDF
    /// page's text is read from the file.
    QStringList turnToEnd()
    {
        QStringList pages;
        do {
            if (!waitForPage())
                break;
            pages.append(controller->rcPageContent());
        } while (container->turnPage(TurnDirection::Forward));
        const PdfDocumentPtr pdf = controller->book()->localBookType == LocalBookType::Pdf
                                       ? PdfDocument::open(controller->book()->localFilePath())
                                       : nullptr;
        if (pdf && pdf->pageCount() == pages.size())
            return textOfPdfPages(*pdf);
        return pages;
    }

    /// Cuts chapter after chapter as the reader cuts them, with no page drawn. Several are under
    /// way at once, so that the layout thread never waits for this one: each chapter passes from
    /// the main thread to a reading thread, the layout thread and back, and on a busy machine each
    /// of those hand-overs can wait for a core. A chapter without text is one empty page, as the
    /// reader shows an error page in its place.
    static QStringList cutEveryChapter(PagingReaderController &paging, PageText withText)
    {
        constexpr size_t cutsAhead = 8;
        struct Cut
        {
            std::shared_ptr<ChapterContentManager> paginator;
            std::shared_ptr<bool> finished = std::make_shared<bool>(false);
        };
        std::deque<Cut> cuts;
        qsizetype next = 0;
        QStringList pages;
        while (next < paging.rcTotalChapter() || !cuts.empty()) {
            while (cuts.size() < cutsAhead && next < paging.rcTotalChapter()) {
                Cut cut;
                cut.paginator = paging.cutChapterIndexWithBlock(
                    next++, [finished = cut.finished](const PagingProgress &progress) {
                        *finished = progress.isFinished();
                    });
                cuts.push_back(std::move(cut));
            }
            const Cut cut = cuts.front();
            cuts.pop_front();
            if (cut.paginator
                && !waitUntil([&] { return *cut.finished; }, patienceMs, Wait::Asleep))
                break;
            appendPages(cut.paginator.get(), withText, pages);
        }
        return pages;
    }

    static void appendPages(const ChapterContentManager *paginator, PageText withText,
                            QStringList &pages)
    {
        const qsizetype count = paginator ? std::max<qsizetype>(1, paginator->totalPage()) : 1;
        for (qsizetype page = 0; page < count; ++page) {
            const bool hasText = withText == PageText::Kept && paginator;
            pages.append(hasText ? paginator->attributeContentStrForPageIndex(page).string()
                                 : QString());
        }
    }

    CHMWebVC *chmPage() const
    {
        const auto *chm = dynamic_cast<const QLCHMReaderController *>(controller.get());
        return chm ? chm->chmWeb() : nullptr;
    }

    /// Null for a book whose contents cannot be read.
    static std::shared_ptr<const CHMTableOfContent> chmContents()
    {
        const CHMDocumentPtr document = CHMDocument::CurrentDocument();
        if (!waitUntil([&] { return document->tocIsReady(); }, webPagePatienceMs))
            return nullptr;
        return document->tocSource();
    }

    WebReaderVC *webPage() const
    {
        const auto *web = dynamic_cast<const QLWebReaderController *>(controller.get());
        return web ? web->webReader() : nullptr;
    }

    QImage m_frame;
};

/// The frame that 99 in 100 frames take no longer than, for each animation of a turn.
QJsonObject slowFramesMs(const BookPtr &book)
{
    constexpr double share = 0.99;
    const std::pair<const char *, TurnPageAnimation> animations[] = {
        {"curl", TurnPageAnimation::Curl},
        {"slide", TurnPageAnimation::VerticalSlide},
        {"cover", TurnPageAnimation::Cover},
        {"scroll", TurnPageAnimation::Scroll}};
    QJsonObject slowest;
    for (const auto &[name, animation] : animations) {
        Reading reading(book, animation);
        std::vector<double> frames =
            reading.openFirstPage() ? reading.turnFrameMs() : std::vector<double>();
        if (frames.empty()) {
            slowest[name] = QJsonValue();
            continue;
        }
        const auto rank = frames.begin() + qsizetype(share * double(frames.size() - 1));
        std::ranges::nth_element(frames, rank);
        slowest[name] = *rank;
    }
    return slowest;
}

/// Milliseconds of a search through the whole book for a text that it lacks.
qint64 searchMs(const Book &book)
{
    QElapsedTimer clock;
    clock.start();
    BookSearchOperator search(book, "绝无此句之文");
    while (!search.isAtEnd())
        search.nextPageSearchList();
    return clock.elapsed();
}

/// The longest wait of the main thread while `work` runs, which turns the event loop until it is
/// done and says whether it got there.
template<typename Work>
std::optional<qint64> longestStallMs(Work work)
{
    const StallMeter stalls;
    return work() ? std::optional(stalls.longestMs()) : std::nullopt;
}

/// Lets the window draw what has changed, so that the drawing counts too.
void drawPendingChanges()
{
    QCoreApplication::processEvents();
}

/// The Han character that comes most often in the book's first chapter with text, which a search
/// finds all over the book.
QString frequentCharacter(const Book &book)
{
    for (qsizetype chapter = 0; chapter < book.chapters.size(); ++chapter) {
        QHash<QChar, int> counts;
        for (const QChar character : book.pureTextContentOfChapterIndex(chapter)) {
            if (character.script() == QChar::Script_Han)
                ++counts[character];
        }
        const QList<QChar> characters = counts.keys();
        if (!characters.isEmpty())
            return *std::ranges::max_element(characters, {}, [&](QChar c) { return counts[c]; });
    }
    return {};
}

/// Searches the book on its search screen as a reader does: the text and a Return in the field,
/// then the list scrolled to its end for each further page of hits, up to `pages` pages or the
/// book's end.
bool searchOnScreen(NavigationController &stack, const BookPtr &book, const QString &text,
                    int pages)
{
    auto owned = std::make_unique<BookSearchVC>(book, [](const BookSearchSelection &) {});
    BookSearchVC *search = owned.get();
    stack.push(std::move(owned), Animated::No);
    auto *field = search->view()->findChild<QLineEdit *>();
    field->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    bool answered = true;
    for (int page = 1; answered; ++page) {
        answered = waitUntil([&] { return !search->isSearching(); });
        if (!answered || page == pages || search->hasSearchedWholeBook())
            break;
        for (ListView *list : search->view()->findChildren<ListView *>()) {
            if (list->isVisible())
                list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        }
    }
    drawPendingChanges();
    stack.remove(search, Animated::No);
    return answered;
}

/// The longest stall of either search: for a text that the book lacks, which reads the whole of it
/// at once, and for a text found all over it, paged through as far as a reader might scroll.
std::optional<qint64> searchStallMs(NavigationController &stack, const BookPtr &book)
{
    constexpr int pagesScrolled = 50;
    const std::optional<qint64> lacking =
        longestStallMs([&] { return searchOnScreen(stack, book, "绝无此句之文", 1); });
    const QString frequent = frequentCharacter(*book);
    const std::optional<qint64> found = longestStallMs([&] {
        return !frequent.isEmpty() && searchOnScreen(stack, book, frequent, pagesScrolled);
    });
    if (!lacking || !found)
        return std::nullopt;
    return std::max(*lacking, *found);
}

/// Whether the book's record is in the database once the saves queued so far are written. The main
/// thread turns meanwhile, as it would while the writes go on.
bool isStoredOnceWritten(const Book &book)
{
    const QObject receiver;
    std::optional<bool> stored;
    WorkQueue::background().run(
        &receiver, [id = book.bookId()] { return QLUserCacheManager::isBookStoredWithBookId(id); },
        [&](bool isStored) { stored = isStored; });
    return waitUntil([&] { return stored.has_value(); }) && *stored;
}

/// Saves as a reader does, each save in a turn of its own: the reading position in every chapter,
/// a note in every chapter, and then the book's record with its chapters on the shelf.
bool saveWhileReading(const BookPtr &book)
{
    for (qsizetype chapter = 0; chapter < book->chapters.size(); ++chapter) {
        book->readingChapterIndex = chapter;
        book->setReadingSubIndex(0);
        book->lastReadDate = Clock::now();
        book->save();
        QCoreApplication::processEvents();

        auto label = std::make_shared<BookLabel>();
        label->bid = book->bid;
        label->chapterIndex = chapter;
        label->range = {2, 16};
        label->labelContent = "此处可再读";
        label->editDate = Clock::now();
        book->addBookLabel(label);
        book->save();
        QCoreApplication::processEvents();
    }
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    return isStoredOnceWritten(*book);
}

/// The length of the note list that is opened.
constexpr qsizetype listedNotes = 5'000;

/// Nothing to go back to: the note list is only opened.
class NoReader final : public BookLabelListDelegate
{
public:
    void jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype, qsizetype,
                                                            std::function<void(bool)>) override
    {}
    void bookLabelVCWillDisappear() override {}
    void addCurrentBookMark() override {}
};

/// Adds notes further into the chapters, in turn, until the book has `count` of them, as a reader
/// who has marked a long book all over would have.
void addNotesUpTo(Book &book, qsizetype count)
{
    constexpr qsizetype noteLength = 16;
    constexpr qsizetype spacing = 40;
    const qsizetype chapters = book.chapters.size();
    for (qsizetype round = 1; book.bookLabels.size() < count && chapters > 0; ++round) {
        for (qsizetype chapter = 0; chapter < chapters && book.bookLabels.size() < count;
             ++chapter) {
            auto label = std::make_shared<BookLabel>();
            label->bid = book.bid;
            label->chapterIndex = chapter;
            label->range = {2 + round * spacing, noteLength};
            label->labelContent = round % 2 == 0 ? "此处可再读" : "人物初见于此，与后文呼应";
            label->editDate = Clock::now();
            book.addBookLabel(label);
        }
    }
}

/// Opens the list of the book's notes, until it shows them all.
bool openNoteList(NavigationController &stack, const BookPtr &book)
{
    static NoReader reader;
    PlaceListVC *list = PlaceListVC::bookLabelListVC(book, reader);
    stack.push(std::unique_ptr<Screen>(list), Animated::No);
    const bool shown = waitUntil([&] {
        return list->rowCount() == book->bookLabels.size() && list->listView()->isFullyMeasured();
    });
    drawPendingChanges();
    stack.remove(list, Animated::No);
    return shown;
}

template<typename Number>
QJsonValue orNull(std::optional<Number> value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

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

/// The timings of a book that is open on its first page.
void addTimings(Reading &reading, QJsonObject &entry)
{
    entry["search_ms"] = searchMs(*reading.controller->book());
    entry["turn_ms"] = orNull(reading.medianTurnMs());
    entry["font_change_ms"] = orNull(reading.fontChangeMs());
    BookReaderSetting::sharedBookReaderSetting().reset();
    const BookPtr book = reading.controller->book();
    entry["search_stall_ms"] = orNull(searchStallMs(*reading.stack, book));
    if (book->isSupportBookLabel()) {
        entry["save_stall_ms"] = orNull(longestStallMs([&] { return saveWhileReading(book); }));
        addNotesUpTo(*book, listedNotes);
        entry["note_list_stall_ms"] =
            orNull(longestStallMs([&] { return openNoteList(*reading.stack, book); }));
    }
    entry["turn_frame_p99_ms"] = slowFramesMs(book);
}

/// Finds the chapters of a text that has none yet, as its first opening does.
bool chapterOnce(const BookPtr &book)
{
    if (!needsChaptering(*book))
        return true;
    const QObject receiver;
    std::optional<bool> found;
    NotificationCenter::observe(
        kLocalTxtBookChapteringNotification, &receiver, [&](const Notification &ended) {
            found = ended.userInfo[kLocalTxtBookChapteringNotificationResultKey].toBool();
        });
    chaptering(book);
    return waitUntil([&] { return found.has_value(); }) && *found;
}

/// As after a restart: the book has its chapters, none of its text is in memory, and it has only
/// a share of the book or of a chapter to go by, as a record kept from an earlier version has.
void keepOnlyAShare(const BookPtr &book, double share)
{
    if (!chapterOnce(book))
        std::fprintf(stderr, "No chapters in %s\n", qPrintable(book->bookName));
    book->clearSpaceCache();
    using enum LocalBookType;
    const bool isOneText = std::ranges::count(std::array{Txt, Qeb, Umd}, book->localBookType) > 0;
    book->readingChapterIndex = isOneText ? 0 : book->chapters.size() / 2;
    book->readingPercent = share;
    book->setReadingSubIndex(std::nullopt);
}

/// Opens the book and describes it. The pages' text is added to `pages` when all are cut, and the
/// first page is saved as a picture when `pngPath` is given. The stalls are those since the meter
/// started, and the meter stops when the book is open.
QJsonObject inspect(const BookPtr &book, const Options &options, const QString &pngPath,
                    std::optional<StallMeter> &stalls, QStringList &pages)
{
    QJsonObject entry{{"name", book->bookName}, {"type", typeName(*book)}};
    if (options.reopenAt) {
        keepOnlyAShare(book, *options.reopenAt);
        if (stalls)
            stalls.emplace();
    }
    Reading reading(book);
    const std::optional<qint64> milliseconds = reading.openFirstPage();
    entry["first_page_ms"] = orNull(milliseconds);
    if (stalls) {
        entry["longest_stall_ms"] = stalls->longestMs();
        stalls.reset();
    }
    if (milliseconds && options.timings)
        addTimings(reading, entry);
    if (milliseconds && !pngPath.isEmpty())
        reading.firstPage.save(pngPath, "PNG");
    const bool keepsText = !options.textPath.isEmpty();
    if (const auto chmPages =
            milliseconds && options.allPages ? reading.turnThroughChm() : std::nullopt) {
        entry["pages"] = chmPages->first.size();
        entry["unreadable_pages"] = chmPages->second;
        if (keepsText)
            pages += chmPages->first;
    } else if (const std::optional<WebPages> webPages =
                   milliseconds ? reading.countOfWebPages() : std::nullopt) {
        entry["pages"] = webPages->shown;
        if (webPages->unreadable)
            entry["unreadable_pages"] = *webPages->unreadable;
        if (keepsText && options.allPages)
            pages += reading.textOfWholeBook().value_or(QStringList());
    } else if (milliseconds && options.allPages) {
        const QStringList read = reading.everyPage(keepsText ? PageText::Kept : PageText::Dropped);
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
    const QCommandLineOption text(
        "text", "With --all-pages, write the pages' text to OUT, a form feed between pages.",
        "OUT");
    const QCommandLineOption png("png", "Write the first page as a PNG to OUT.", "OUT");
    const QCommandLineOption timings(
        "timings", "Time page turns, a font change, a search and the stalls of the main thread.");
    const QCommandLineOption reopenAt(
        "reopen-at", "Open as after a restart, at a place kept only as a share of 0 to 1.",
        "SHARE");
    parser.addOptions({allPages, text, png, timings, reopenAt});
    parser.addPositionalArgument("FILE", "The book or archive.");
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return std::nullopt;
    }
    bool isShare = true;
    const double share = parser.value(reopenAt).toDouble(&isShare);
    if (parser.isSet(reopenAt) && (!isShare || share < 0 || share > 1)) {
        std::fputs("--reopen-at takes a share from 0 to 1.\n", stderr);
        return std::nullopt;
    }
    return Options{.file = QFileInfo(parser.positionalArguments().first()).absoluteFilePath(),
                   .allPages = parser.isSet(allPages),
                   .timings = parser.isSet(timings),
                   .reopenAt = parser.isSet(reopenAt) ? std::optional(share) : std::nullopt,
                   .textPath = parser.value(text),
                   .pngPath = parser.value(png)};
}

/// A book is opened from the shelf, which has drawn its text by then, so the system's fonts are
/// known before any first page is timed, as they are in the application.
void drawTextAsTheShelfHas()
{
    (void)Label(QStringLiteral("书架")).grab();
}

int run(const Options &options)
{
    Wiring::registerLayers();
    signInLocally();
    AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
    AppWindow::shared().resize(phoneSize);
    AppWindow::shared().show();
    drawTextAsTheShelfHas();

    const Messages messages;
    const QString copy = copyIntoInbox(options.file);
    std::optional<StallMeter> stalls;
    if (options.timings)
        stalls.emplace();
    const QList<BookPtr> books = copy.isEmpty() ? QList<BookPtr>() : import(copy);
    QJsonArray entries;
    QStringList pages;
    for (const BookPtr &book : books) {
        const QString pngPath = entries.isEmpty() ? options.pngPath : QString();
        entries.append(inspect(book, options, pngPath, stalls, pages));
    }

    const bool writesText = options.allPages && !options.textPath.isEmpty();
    // A form feed between pages, so that they can be counted.
    if (writesText && !writeText(options.textPath, pages.join(QChar('\f'))))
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
