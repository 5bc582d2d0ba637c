/*
 * Starts the program and imports a book while its home folder is read-only, then checks the
 * messages shown and that earlier data survives. saysWhatIsWrongAndLosesNothing() is the driver:
 * it runs the other slots by name, each in a child process on the same home, and their order
 * matters. The first child fills the shelf and the last one compares against it. The children
 * share no memory, so they pass the expected values on in the files book-id and shelf.
 */
#include "App/Support/Application.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Registration.h"
#include "Platform/Core/Home.h"
#include "Platform/Ui/AppWindow.h"
#include "Support/Files.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

// Sorted so that lists taken in two different processes can be compared as joined text, whatever
// order the cache returns.
QStringList shelfIds()
{
    QStringList ids = QLUserCacheManager::allBookIds();
    ids.sort();
    return ids;
}

} // namespace

/// A start or an import on a home that cannot be written says so, and keeps what the home holds.
class ReadOnlyHomeTest : public QObject
{
    Q_OBJECT

private slots:
    void saysWhatIsWrongAndLosesNothing()
    {
        if (!fileModesCanBind())
            QSKIP("root may not give up its right to write here");
        const QString home = scratchPath("home");
        QVERIFY(runInChildProcess("leaveABookOnTheShelf", home));
        {
            // The folder is read-only just for this block. The last child runs after it, because
            // it expects a writable home.
            const ReadOnlyFolder readOnly(home);
            QVERIFY(runInChildProcess("startOnReadOnlyHome", home, FileModes::Binding));
            QVERIFY(runInChildProcess("importOnReadOnlyHome", home, FileModes::Binding));
        }
        QVERIFY(runInChildProcess("findTheBookAfterwards", home));
    }

    void leaveABookOnTheShelf()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app;
        const BookPtr book = app.importBook("留下的书.txt", "第一章\n正文");
        QVERIFY(book);
        QVERIFY(QLUserCacheManager::isBookStoredWithBookId(book->bookId()));
        writeFile(Home::path() + "/book-id", book->bookId().toUtf8());
        // The new user's recommendations join it soon after the start.
        QVERIFY(waitUntil([] { return shelfIds().size() > 1; }));
        // Recorded after the wait, so that the list includes recommendations and not just the
        // imported book.
        writeFile(Home::path() + "/shelf", shelfIds().join(',').toUtf8());
    }

    void startOnReadOnlyHome()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Confirms the precondition first; on a writable home the start would prove nothing about
        // the message.
        QVERIFY(!Home::isWritable());
        QLAppDelegate delegate;
        delegate.applicationDidFinishLaunchingWithOptions({});
        QVERIFY(waitForText("无法保存数据"));
        QVERIFY(findText("退出"));
        screenshot("read-only-home");
        // The start stops at the message and does not count as launched.
        QVERIFY(!delegate.isLaunched());
    }

    void importOnReadOnlyHome()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        registerLocalBooks();
        showWindow();
        const ToastLog toasts;
        const QString given = writeFile(scratchPath("新书.txt"), "第一章\n新的正文");
        LNFileManager::defaultManager().fileManagerConductWithFilePath(QUrl::fromLocalFile(given));
        bool isIdle = false;
        // Asked for after the import was handed over, so the callback marks the end of that work;
        // the source file is read only then.
        LNFileManager::defaultManager().whenIdle(qApp, [&] { isIdle = true; });
        QVERIFY(waitUntil([&] { return isIdle; }));
        QVERIFY(toasts.waitFor("无法保存该书，请检查存储空间"));
        // What could not be taken in stays where it was.
        QCOMPARE(readFile(given), "第一章\n新的正文");
    }

    void findTheBookAfterwards()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(Home::isWritable());
        // The database is checked before anything is read from it, so damage shows up here and not
        // as a missing book.
        QVERIFY(isDatabaseSound(Home::documents() + "/cache.db"));
        QVERIFY(UserManager2::cachedUser());
        const QString bookId = QString::fromUtf8(readFile(Home::path() + "/book-id"));
        const BookPtr book = QLUserCacheManager::cachedBookWithBookId(bookId);
        QVERIFY(book);
        QCOMPARE(readFile(book->localFilePath()), "第一章\n正文");
        // The whole shelf must match the recorded ids, so a lost book fails the case, and so does
        // an extra one.
        QCOMPARE(shelfIds().join(','), QString::fromUtf8(readFile(Home::path() + "/shelf")));
    }
};

QL_TEST(ReadOnlyHomeTest)
#include "ReadOnlyHomeTest.moc"
