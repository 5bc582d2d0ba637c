/*
 * Hands an Application's delegate links, files or shortcut names as launch options and checks what
 * comes of them: a screen on the navigation stack, a book on the shelf or a toast. The first test
 * signs in and sets the clock before it launches the app itself, so that the options are those of
 * the launch. The later ones pass theirs to an app that already runs, through
 * applicationWasStartedAgain, while the drop test sends drag events to the shared window. Results
 * arrive asynchronously, so nearly every check waits for its condition.
 */
#include "App/Support/Application.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Search/SearchVC.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>

using namespace ql;
using namespace ql::test;

namespace {

const char *const notTaken = "暂不支持打开该链接";

/// The name of TestServer::serialBookId.
const char *const bookName = "灯塔来信";

// Only the path, without an origin, because the page's address is searched for it with contains.
QString bookPath()
{
    return QString("/BookDetail/index/%1").arg(TestServer::serialBookId);
}

// A stack of two is the root and the page, so a link that opened its page twice fails here, as
// does another screen on top. Without a navigation controller the answer is false.
bool showsTheBookPageOnTop(const QLAppDelegate &delegate)
{
    const NavigationController *stack = delegate.rootNav();
    const auto *page = stack ? dynamic_cast<const CommonWebVC *>(stack->topScreen()) : nullptr;
    return page && stack->screens().size() == 2 && page->url().contains(bookPath());
}

} // namespace

/// What a start with files or links on the command line leads to.
class OpenedLinksTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row too, even a failed one, so that no fixed time reaches the next
    // case.
    void cleanup() { Clock::setFixedTime(std::nullopt); }

    void aLinkGivenAtLaunchOpensItsPage_data()
    {
        // Names the request whose answers are kept back during the launch; an empty string keeps
        // none back.
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("daysSinceSignIn");
        QTest::newRow("answered at once") << QString() << 0;
        QTest::newRow("renewal unanswered") << "login" << 0;
        QTest::newRow("profile unanswered") << "getuserinfo" << 0;
        QTest::newRow("online parameters unanswered") << "/online-parameters" << 0;
        QTest::newRow("token run out") << QString() << 3;
        QTest::newRow("clock half a year behind the records") << QString() << -180;
    }

    /// In a signed-in home a store link on the command line opens its page over the shelf, and the
    /// page stays once the late answers have come, however far the clock has moved from the one
    /// that the server signed the reader in by.
    void aLinkGivenAtLaunchOpensItsPage()
    {
        QFETCH(QString, held);
        QFETCH(int, daysSinceSignIn);
        const QDateTime signedIn = QDateTime::currentDateTime();
        Clock::setFixedTime(signedIn);
        // Start::Later leaves the launch to the test, which first needs the sign-in, the moved
        // clock and the held answers in place.
        Application app(Application::Start::Later, {.servesAds = true});
        app.signInAsGuest();
        Clock::setFixedTime(signedIn.addDays(daysSinceSignIn));
        if (!held.isEmpty())
            app.server.holdAnswers(held);

        app.launch({.urls = {QUrl(QString("quillane://link/QuillaneBookDetail?bookid=%1")
                                      .arg(TestServer::serialBookId))}});
        app.skipLaunchScreen();
        QVERIFY(waitForPageText(bookName));
        QVERIFY(showsTheBookPageOnTop(app.delegate));

        if (!held.isEmpty()) {
            // The request has to have arrived before its answer is released; otherwise the case
            // could pass without any late answer.
            QVERIFY(waitUntil([&] { return !app.server.requests(held).isEmpty(); }));
            app.server.releaseAnswers(held);
        }
        // The renewal and the profile it asks for are the last answers of a launch.
        QVERIFY(waitUntil([&] { return !app.server.requests("getuserinfo").isEmpty(); }));
        // A request seen by the server is not yet an answer handled by the app. After settling,
        // the same two checks are repeated, to catch a late answer that replaces or covers the
        // page.
        settle();
        QVERIFY(waitForPageText(bookName));
        QVERIFY(showsTheBookPageOnTop(app.delegate));
    }

    void takesBookFilesAndItsOwnLinksAndSaysSoOtherwise()
    {
        Application app;
        ToastLog toasts;

        const QString file = writeFile(scratchPath("given/远行.txt"), "第一章 出门\n远行。");
        app.delegate.applicationWasStartedAgain({.urls = {QUrl::fromLocalFile(file)}});
        QVERIFY(waitUntil([] {
            return std::ranges::any_of(
                QLUserCacheManager::allCachedBooks(),
                [](const BookPtr &book) { return book->bookName == "远行"; });
        }));
        // The copy's folder goes once the import has moved the file out of it.
        QVERIFY(waitUntil([] {
            // A folder that does not exist lists as empty as well, so its removal also ends the
            // wait.
            return QDir(Home::documents() + "/Inbox")
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .isEmpty();
        }));

        app.delegate.applicationWasStartedAgain(
            {.urls = {QUrl("quillane://link/QuillaneBookSearch")}});
        QVERIFY(waitUntil([] { return find<SearchVC>() != nullptr; }));
        // Covers both the file and the link above, since the log has run from before the first of
        // them.
        QVERIFY2(toasts.texts.filter(notTaken).isEmpty(), qPrintable(toasts.texts.join(" ")));

        // A file that no format reads gets the toast alone; standard error names it.
        const QString unsupported = writeFile(scratchPath("given/账本.numbers"), "-");
        // Has to be set up before the import starts. The test also fails if the warning never
        // comes, and the pattern asks for some reason after the file's name.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Cannot import .*/账本\\.numbers: \\S"));
        app.delegate.applicationWasStartedAgain({.urls = {QUrl::fromLocalFile(unsupported)}});
        QVERIFY(toasts.waitFor("暂不支持该文件格式"));

        for (const char *link : {"https://example.org/book.txt", "quillane://nowhere"}) {
            // Otherwise the first link's toast, still in the log, could pass for the second's.
            toasts.texts.clear();
            app.delegate.applicationWasStartedAgain({.urls = {QUrl(link)}});
            QVERIFY2(toasts.waitFor(notTaken), link);
        }
    }

    void aDroppedFileIsCopiedOntoTheShelf()
    {
        Application app;
        const QString file = writeFile(scratchPath("dropped/拖进来.txt"), "第一章 落下\n拖进来。");
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file)});
        const QPoint middle = AppWindow::shared().rect().center();

        QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(&AppWindow::shared(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(&AppWindow::shared(), &drop);
        // The drag offers a move as well, and a source told that its file was moved may delete it.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);

        QVERIFY(waitUntil([] {
            return std::ranges::any_of(
                QLUserCacheManager::allCachedBooks(),
                [](const BookPtr &book) { return book->bookName == "拖进来"; });
        }));
        QVERIFY(QFile::exists(file));
    }

    void eachShortcutOpensItsScreenOnce()
    {
        Application app;
        QVERIFY(app.importBook("近读.txt", "第一章 开头\n近读。"));
        NavigationController *stack = app.delegate.rootNav();
        QVERIFY(stack);

        // Sends the shortcut twice without waiting in between. The stack must then hold the root
        // and one screen; a second copy would make it three.
        const auto opensOnce = [&](const QString &shortcut, auto isOpened) {
            for (int time = 0; time < 2; ++time)
                app.delegate.applicationWasStartedAgain({.shortcutType = shortcut});
            return waitUntil(isOpened) && waitUntil([&] { return stack->screens().size() == 2; });
        };
        QVERIFY(opensOnce("booksearch", [] { return find<SearchVC>() != nullptr; }));
        // Back to the root alone, or the next shortcut's screen would be the third on the stack.
        stack->popToRoot(Animated::No);
        QVERIFY(opensOnce("wifitransmit", [] { return find<WifiTransmissionVC>() != nullptr; }));
        stack->popToRoot(Animated::No);
        app.delegate.applicationWasStartedAgain({.shortcutType = "recentread"});
        QVERIFY(waitFor<BookReaderVC>());
    }
};

QL_TEST(OpenedLinksTest)
#include "OpenedLinksTest.moc"
