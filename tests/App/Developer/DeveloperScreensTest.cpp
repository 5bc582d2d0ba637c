/*
 * Drives the developer screens as a user would, by clicks, presses and keys, or by calling their
 * slots, and then checks what they leave in shared state. That state is the run's config, the
 * cached user, the user settings and their file, the book cache, the reader settings and the
 * requests that reach a test server. Since these outlive a single screen, the cases set the values
 * they depend on before they build or use one. QtTest runs each private slot as a case of its own
 * and calls cleanup() in between.
 */
#include "App/Developer/DeveloperReaderMenuVC.h"
#include "App/Developer/RequestSeries.h"
#include "App/Developer/TestAddBookVC.h"
#include "App/Developer/TestViewController.h"
#include "App/Developer/UserConfigVC.h"
#include "App/Wiring/Layers.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Platform/Core/Home.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/Switch.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;

namespace {

BookPtr shelfBook(qint64 id)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = QString("书%1").arg(id);
    QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    return book;
}

} // namespace

class DeveloperScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each case, a failed one included, so neither flag reaches the
    // screens of the next case.
    void cleanup()
    {
        Config::setForThisRun("isVestro", {});
        Config::setForThisRun("isBrisel", {});
    }

    void clearingTheTokenOfNobodyDoesNothing()
    {
        UserManager2::cacheUser(nullptr);
        UserConfigVC screen;
        screen.clearToken();
        QVERIFY(!UserManager2::cachedUser());

        // The user signs in after the screen was built, so the second clearToken() has to look the
        // user up when it is called. The comparison reads the same object, which means the token
        // must be replaced in place.
        const UserPtr user = signIn();
        user->tk = "real";
        screen.clearToken();
        QCOMPARE(user->tk, UserConfigVC::rejectedToken);
    }

    void theSwitchesAreWrittenWhenTheScreenIsLeft()
    {
        const QString file = Home::library() + "/UserConfig.plist";
        // A file left by an earlier run would make the checks below meaningless.
        QFile::remove(file);
        auto owned = std::make_unique<UserConfigVC>();
        // The stack takes over ownership in push(), so this plain pointer serves to find the
        // switch and must not be used after pop().
        auto *screen = owned.get();
        NavigationController *stack = showScreen(new Screen);
        stack->push(std::move(owned), Animated::No);
        settle();
        Switch *alert = widgetsOf<Switch>(screen).first();
        click(alert);
        QVERIFY(UserConfig::sharedInstance().isAlertNetworkError());
        // The click changes the shared settings at once, while the file appears only when the
        // screen is popped.
        QVERIFY(!QFile::exists(file));
        stack->pop(Animated::No);
        settle();
        QVERIFY(QFile::exists(file));
        // The shared settings outlive this case, so the switch is put back in memory and in the
        // file.
        UserConfig::sharedInstance().setAlertNetworkError(false);
        UserConfig::sharedInstance().synchronize();
    }

    void theCopyrightSwitchMarksEveryShelfBook()
    {
        signIn("copyright");
        Config::setForThisRun("isVestro", 1);
        shelfBook(1);
        shelfBook(2);
        auto *screen = new UserConfigVC;
        showScreen(screen);
        QVERIFY(waitForText("现在都是有版权书"));
        // Index 3 is the fourth switch in the order widgetsOf() gives; a switch added before it
        // would shift the index.
        Switch *copyright = widgetsOf<Switch>(screen)[3];
        QVERIFY(copyright->isChecked());
        click(copyright);
        QVERIFY(waitForText("现在都是无版权书"));
        // Drops the objects the switch has just changed, so the loop compares books fetched anew.
        QLUserCacheManager::removeMemoryCacheBooks();
        for (const BookPtr &book : QLUserCacheManager::allCachedBooks())
            QCOMPARE(book->cprs(), CopyrightState::NoCopyright);
    }

    void aLockedTestButtonGoesAway()
    {
        Config::setForThisRun("isBrisel", 1);
        auto *screen = new UserConfigVC;
        NavigationController *stack = showScreen(screen);
        // Created before the click, so that a toast shown at once is recorded too.
        ToastLog toasts;
        QVERIFY(clickText("按压预览测试"));
        QVERIFY(toasts.waitFor("你不是程序员哥哥,不陪你玩了!!!"));
        QVERIFY(!findText("按压预览测试"));
        QCOMPARE(stack->topScreen(), screen);
    }

    void theDownloadTestTakesTheLinksInTurn()
    {
        TestAddBookVC screen;
        QCOMPARE(TestAddBookVC::downloadLinks().size(), TestAddBookVC::downloadLinkCount);
        // The expected index is the tap count modulo the number of links: tap 1 leads to 1 %
        // downloadLinkCount, and the tap numbered downloadLinkCount leads back to 0.
        for (int tap = 1; tap <= 6; ++tap) {
            screen.btn4Tapped();
            QCOMPARE(screen.nextDownloadIndex(), tap % TestAddBookVC::downloadLinkCount);
        }
    }

    /// With no book at hand, the menu still tries the stored reader settings, and closes by its
    /// exit button and by the back key.
    void theReaderButtonTriesTheMenuOnTheStoredSettings()
    {
        signIn("reader-menu");
        BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
        auto *screen = new TestAddBookVC;
        showScreen(screen);
        QVERIFY(screen->readerBtn()->isSelected());
        // Returns null when the screen or its menu fails to appear in time. The caller checks the
        // result, because QVERIFY returns without a value and so cannot stand in a lambda that
        // returns a pointer.
        const auto openMenu = [screen] {
            click(screen->readerBtn());
            auto *trial = waitFor<DeveloperReaderMenuVC>();
            return trial && waitUntil([trial] {
                       return trial->menu() && trial->menu()->isShowing();
                   })
                       ? trial
                       : nullptr;
        };
        DeveloperReaderMenuVC *trial = openMenu();
        QVERIFY(trial);
        QVERIFY(!screen->readerBtn()->isSelected());
        settle();

        // Copied before the tap, since setting refers to the shared object that the tap changes.
        const double fontSize = setting.fontSize;
        QVERIFY(clickText("字体设置"));
        settle();
        QVERIFY(clickText("A+"));
        QVERIFY(setting.fontSize > fontSize);
        QCOMPARE(QLUserCacheManager::cachedBookReaderSetting()->fontSize, setting.fontSize);
        screenshot("developer-reader-menu-font");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<DeveloperReaderMenuVC>(); }));

        // The first screen is gone by now, so the old pointer must be replaced before it is used
        // again.
        trial = openMenu();
        QVERIFY(trial);
        settle();
        // A command that needs a book does nothing.
        QVERIFY(clickText("章节列表"));
        settle();
        QVERIFY(find<DeveloperReaderMenuVC>());
        // The command may have hidden the menu. The tap in the middle is made only then, to bring
        // it back for the exit button.
        if (!trial->menu()->isShowing())
            click(trial->view(), trial->view()->rect().center());
        QVERIFY(waitUntil([trial] { return trial->menu()->isShowing(); }));
        settle();
        click(trial->menu()->navButton(MenuCommand::Exit{}));
        QVERIFY(waitUntil([] { return !find<DeveloperReaderMenuVC>(); }));
    }

    /// Held outside the sample text, the press previews the reader, which opens on a sample book.
    void aHeldPressOutsideTheSampleOpensTheReaderOnASampleBook()
    {
        Wiring::registerLayers();
        signIn("preview");
        auto *screen = new TestViewController;
        showScreen(screen);
        settle();
        // Halfway across and 32 pixels above the bottom edge: a view of 400 by 800 gives (200,
        // 768).
        const QPoint belowTheSample(screen->view()->width() / 2, screen->view()->height() - 32);
        longPress(screen->view(), belowTheSample);
        release();
        QVERIFY(clickText("打开"));
        auto *reader = waitFor<BookReaderVC>();
        QVERIFY(reader);
        QCOMPARE(reader->book()->bookName, "样书");
        QVERIFY(waitUntil([reader] {
            return reader->readerModelController()->rcPageContent().contains("边城的溪水");
        }));
        // A tip, if one is up, gets a tap in the middle before the picture is taken.
        if (reader->tip())
            click(reader->view(), reader->view()->rect().center());
        screenshot("developer-preview-reader");
    }

    void aSeriesWithoutItsTestValuesSendsNothing()
    {
        TestServer server;
        for (const char *key :
             {"developerTestPassword", "developerTestDeviceToken", "developerTestUserToken"})
            Config::setForThisRun(key, {});
        RequestSeries &login = RequestSeries::of(RequestSeries::Kind::Login);
        QVERIFY(login.addressFor(0).isEmpty());
        // Without its values the series has no address, and the counter stays at 0 because nothing
        // is sent.
        login.run();
        QCOMPARE(login.counter(), 0);

        // The plus sign tests the escaping: left bare in a query, it is commonly read as a space,
        // so it must go out as %2B.
        Config::setForThisRun("developerTestPassword", "pass+word");
        Config::setForThisRun("developerTestDeviceToken", "00ff");
        QVERIFY(login.addressFor(3).contains("&un=testuser3&"));
        QVERIFY(login.addressFor(3).contains("&pw=pass%2Bword&"));
        login.run();
        QVERIFY(waitUntil([&] { return login.counter() == RequestSeries::length; }));
        QCOMPARE(login.records().size(), RequestSeries::length);
        QCOMPARE(login.records().first().status, "2");
        // The counter already stands at length, so this run adds nothing. The total covers the
        // whole case, including the first run without values.
        login.run();
        QCOMPARE(server.requests("login").size(), RequestSeries::length);
    }
};

QL_TEST(DeveloperScreensTest)
#include "DeveloperScreensTest.moc"
