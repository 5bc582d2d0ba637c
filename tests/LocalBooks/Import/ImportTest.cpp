/*
 * Feeds single files and archives to the import code and checks what comes out: the books, the
 * files in the import folder, the announcements and toasts, and what is left in the inbox and the
 * temporary folder. Imports finish later than the calls that start them, so tests that call
 * LNFileManager directly use waitForImports() before they look at results. Full disks and kills
 * are played out in child processes, which run slots of this same class by name. The kill test
 * ties three slots together: a parent counts the books that must have survived, one child imports
 * until it is killed, and another inspects the library left in the shared home.
 */
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Wifi/WifiTransfer.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Users.h"

#include <QDir>
#include <QRegularExpression>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

// Used on both sides of the kill test: importUntilKilled packs this many books, and the parent
// multiplies by it to know how many must survive.
constexpr int booksInEachArchive = 3;
// Carries the parent's count to checkLibraryAfterKill, which runs in another process and cannot
// see the parent's variables.
constexpr auto storedBooksVariable = "QUILLANE_TEST_STORED_BOOKS";

QString databasePath()
{
    return Home::documents() + "/cache.db";
}

} // namespace

// The slots run in the order of their declaration and share one library. Between them init()
// empties the import folder but not the list of stored books, so a test compares book ids with a
// snapshot taken at its start rather than with zero, unless it runs in a home of its own.
class ImportTest : public QObject
{
    Q_OBJECT

    static QDir importFolder() { return FileDefine::quillaneLocalBookDirectory(); }

    // True when the inbox holds no handed-over file and no working folder is left directly under
    // the temporary folder. A working folder with another prefix would go unnoticed here, so the
    // two patterns have to follow the names that the import code uses.
    static bool leftNothingBehind()
    {
        return QDir(scratchPath("inbox")).isEmpty()
               && QDir(Home::temporary()).entryList({"import-*", "unpack-*"}).isEmpty();
    }

private slots:
    void initTestCase()
    {
        registerLocalBooks();
        signIn();
        showWindow();
        // Every import falls into the same millisecond.
        Clock::setFixedTime(QDateTime::currentDateTime());
    }

    void init()
    {
        // This also runs in child processes. There the folder must stay as it is, because
        // checkLibraryAfterKill compares the files left by the killed process with the stored
        // books.
        if (!isChildProcess())
            importFolder().removeRecursively();
    }

    void namesAndStoresFiles()
    {
        QStringList announced;
        const QObject owner;
        NotificationCenter::observe(kBookAddedNotification, &owner, [&](const Notification &added) {
            announced << added.userInfo[kBookAddedNotificationUserInfoKeyBookName].toString();
        });

        using enum LocalBookType;
        // The rows depend on their order, since each stored name avoids those before it. Case and
        // extension do not make a name free: "a.txt" meets "a.TXT" and becomes "a1.txt", then
        // "a.cbz" finds both a and a1 taken and becomes "a11.cbz", a 1 being appended again
        // instead of counted up to 2. The book's name is separate from the file's: "%20" is
        // decoded in it, but "100%" and "%FF", which do not decode to text, stay as given.
        const struct
        {
            QString given, stored, name;
            LocalBookType type;
        } files[] = {
            {"a.TXT", "a.TXT", "a", Txt},
            {"a.txt", "a1.txt", "a", Txt},
            {"a.cbz", "a11.cbz", "a", Cbz},
            {"a.TXT.cbz", "a.TXT1.cbz", "a.TXT", Cbz},
            {"my%20书.pdf", "my%20书.pdf", "my 书", Pdf},
            {"100%.txt", "100%.txt", "100%", Txt},
            {"%FF#?.htm", "%FF#?.htm", "%FF#?", Htm},
            {"...cbz", "book.cbz", "..", Cbz},
            {".txt", "book1.txt", ".txt", Txt},
        };
        for (const auto &file : files) {
            // The content of each file is its own name, so a book that points at another row's
            // file fails the comparison below.
            const BookPtr book = importBook(file.given, file.given.toUtf8());
            QVERIFY2(book && book->isLocalFile, qPrintable(file.given));
            QCOMPARE(book->localFilePath(), importFolder().filePath(file.stored));
            QCOMPARE(readFile(book->localFilePath()), file.given.toUtf8());
            QCOMPARE(book->bookName, file.name);
            QCOMPARE(book->localBookType, file.type);
            // Taking the name out as it is compared means that a book announced twice would upset
            // the next row.
            QCOMPARE(announced.takeFirst(), file.name);
        }
        QVERIFY(leftNothingBehind());
    }

    void importsTheBooksInArchives_data()
    {
        QTest::addColumn<QByteArray>("archive");
        // Two of these five members are books. The others must yield nothing, though two of them
        // end in ".txt": the one under __MACOSX and link.txt.
        const QList<ArchiveMember> members{{"上/春.txt", "春天来了。"},
                                           {"秋.txt", "秋天到了。"},
                                           {"readme.nfo", "-"},
                                           {"__MACOSX/._秋.txt", "-"},
                                           {"link.txt", "/etc/passwd", true}};
        // The row's name is also the file name given to importBooks, so its extension tells the
        // importer what kind of archive to expect.
        QTest::newRow("a.zip") << zipArchive(members);
        // Takes everything but the second member and adds that text again at the end as
        // "autumn.txt". The expected contents and their order therefore stay the same as for the
        // zip.
        QTest::newRow("a.RAR") << rarArchive(members.first(1) + members.sliced(2)
                                             + QList<ArchiveMember>{{"autumn.txt", "秋天到了。"}});
        QTest::newRow("a.7z") << readFile(fixturePath("books.7z"));
    }

    void importsTheBooksInArchives()
    {
        QFETCH(QByteArray, archive);
        const QList<BookPtr> books = importBooks(QTest::currentDataTag(), archive);
        QCOMPARE(books.size(), 2);
        QCOMPARE(readFile(books[0]->localFilePath()), "春天来了。");
        QCOMPARE(readFile(books[1]->localFilePath()), "秋天到了。");
        // Counts files and folders alike, so a skipped member that was stored without becoming a
        // book would show up here.
        QCOMPARE(importFolder().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
        QVERIFY(leftNothingBehind());
    }

    /// The books of an archive are stored in batches, yet each is announced, or refused, in the
    /// order of the archive, under a name that no book before it took.
    void takesAnArchiveInTheOrderOfItsFiles()
    {
        // Both observers below append to this one list, which is what makes the order of
        // announcements and refusals comparable.
        QStringList told;
        const QObject owner;
        NotificationCenter::observe(kBookAddedNotification, &owner, [&](const Notification &added) {
            told << added.userInfo[kBookAddedNotificationUserInfoKeyBookName].toString();
        });
        NotificationCenter::observe(
            kToastShownNotification, &owner,
            [&](const Notification &shown) { told << shown.object.toString(); });
        const QList<BookPtr> books = importBooks("mixed.zip", zipArchive({{"甲.txt", "甲文"},
                                                                          {"坏.epub", "-"},
                                                                          {"卷/甲.txt", "又一甲文"},
                                                                          {"乙.txt", "乙文"}}));
        QCOMPARE(told, QStringList({"甲", "坏.epub：不支持的epub格式", "甲", "乙"}));
        // A refused member takes no place in the result: of four members three are books, and
        // books[1] is the third member, "卷/甲.txt". It keeps the name 甲, while its file has to
        // become "甲1.txt".
        QCOMPARE(books.size(), 3);
        QCOMPARE(books[1]->localFilePath(), importFolder().filePath("甲1.txt"));
        QCOMPARE(readFile(books[1]->localFilePath()), "又一甲文");
        QCOMPARE(readFile(books[2]->localFilePath()), "乙文");
        QVERIFY(leftNothingBehind());
    }

    void tellsTheUserOfARefusal_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("toast");
        const QByteArray zip = zipArchive({{"a.txt", "text"}});
        // A zip without a comment ends in a record of 22 bytes that locates its directory. Cutting
        // 30 bytes removes that record and the end of the directory before it.
        QTest::newRow("cut.zip") << zip.chopped(30) << "cut.zip"
                                 << "格式错误,无法解压";
        // A sound zip under the wrong extension: the archive is refused, not opened by what its
        // content shows.
        QTest::newRow("zip.rar") << zip << "zip.rar"
                                 << "格式错误,无法解压";
        QTest::newRow("pictures.zip") << zipArchive({{"a.png", "-"}}) << "pictures.zip"
                                      << "格式错误";
        // An extension that no format has is not taken for a spreadsheet, even when its last
        // letters are a book's or it comes out of an archive.
        QTest::newRow("a.exe") << zip << "a.exe"
                               << "暂不支持该文件格式";
        QTest::newRow("a.ptxt") << QByteArray("text") << "a.ptxt"
                                << "暂不支持该文件格式";
        // The refusal names the inner archive, not the one handed over, which is why the refused
        // name has a column of its own.
        QTest::newRow("nested.zip") << zipArchive({{"inner.zip", zip}}) << "inner.zip"
                                    << "暂不支持该文件格式";
        QTest::newRow("a.umd") << zip << "a.umd"
                               << "格式错误";
        QTest::newRow("a.epub") << zip << "a.epub"
                                << "不支持的epub格式";
    }

    void tellsTheUserOfARefusal()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refused);
        QFETCH(QString, toast);
        const ToastLog toasts;
        // Standard error names the file too, and says why.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Cannot import .*/"
                                                + QRegularExpression::escape(refused) + ": \\S"));
        // The message expected above is also a check: QTest fails the row if no such warning is
        // printed during it.
        QVERIFY(importBooks(QTest::currentDataTag(), content).isEmpty());
        // Refusals of the moment before stay in the same toast.
        QCOMPARE(toasts.texts.size(), 1);
        QVERIFY2(toasts.texts.first().contains(refused + "：" + toast),
                 qPrintable(toasts.texts.first()));
        QVERIFY(leftNothingBehind());
        QVERIFY(importFolder().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    /// Books and refusals of one archive, as several files coming at once are taken one by one.
    void hidesNoRefusalBehindTheNextBook()
    {
        // The returned manager is not used; the call is made for its effect. The earlier
        // takesAnArchiveInTheOrderOfItsFiles() expects no toast about an added book among its
        // names, whereas this test does.
        WifiTransfer::defaultManager();
        // Lets a refusal shown by an earlier test run out. Otherwise it could be joined to the
        // refusals here and change the expected texts.
        QTest::qWait(ViewUtils::toastLifetimeMs);
        const ToastLog toasts;
        const QByteArray archive = zipArchive({{"一.txt", "一"},
                                               {"坏.umd", "not a book"},
                                               {"二.txt", "二"},
                                               {"坏.epub", "not a book"}});
        QCOMPARE(importBooks("batch.zip", archive).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(toasts.texts.size(), 4, 10'000);
        // The second refusal is joined to the first in a new toast at once, while the toast for 二
        // waits, although 二 comes before 坏.epub in the archive.
        QCOMPARE(toasts.texts,
                 QStringList({"一已添加到书架", "坏.umd：格式错误",
                              "坏.umd：格式错误；坏.epub：不支持的epub格式", "二已添加到书架"}));
        // Compares the fourth toast with the third: the book may replace the joined refusals after
        // they have had their full lifetime. The 100 ms allow for inexact timers.
        QVERIFY(toasts.shownAfter(3) - toasts.shownAfter(2) >= ViewUtils::toastLifetimeMs - 100);
    }

    void importsOnlyRegularFiles()
    {
        const ToastLog toasts;
        // Books of earlier tests are still listed, so the test looks for an unchanged count, not
        // for an empty library.
        const qsizetype before = QLUserCacheManager::allBookIds().size();
        // Writing folder.txt/a.txt makes "folder.txt" a directory with a book's extension. The
        // link points to that readable text, so it can be refused for being a link but not for its
        // content.
        QVERIFY(
            QFile::link(writeFile(scratchPath("folder.txt/a.txt"), "a"), scratchPath("link.txt")));
        for (const char *name : {"folder.txt", "link.txt", "absent.txt"})
            LNFileManager::defaultManager().addBookFromeFilePath(scratchPath(name));
        QVERIFY(waitForImports());
        // The three files fail for the same reason, so the last toast lists their names together
        // before giving it once.
        QVERIFY(toasts.texts.last().contains("folder.txt、link.txt、absent.txt：格式错误"));
        QCOMPARE(QLUserCacheManager::allBookIds().size(), before);
    }

    void leavesAnArchiveThatFailedToItsCaller()
    {
        const QString path = writeFile(scratchPath("download.zip"), "broken");
        QStringList outcomes;
        // Starts one attempt on the same path and waits, so that the callback has added its
        // outcome before the caller checks whether the file still exists.
        const auto unpack = [&] {
            LNFileManager::defaultManager().unZipFileWithFilePathWithBlock(
                path, [&](const Status &unpacked) {
                    outcomes << (unpacked ? "unpacked" : unpacked.failure().message);
                });
            return waitForImports();
        };
        // After a failure the archive stays for the caller, who can replace it and try again;
        // after a success it is gone. The call stands on the left of && because the file must be
        // looked at afterwards.
        QVERIFY(unpack() && QFile::exists(path));
        writeFile(path, zipArchive({{"a.txt", "text"}}));
        QVERIFY(unpack() && !QFile::exists(path));
        QCOMPARE(outcomes, QStringList({"格式错误,无法解压", "unpacked"}));
    }

    void saysThatAnArchiveDoesNotFit()
    {
        // The slot is named by a string, so renaming it means changing this line too. 100 << 20 is
        // 100 MiB.
        QL_VERIFY_ON_SMALL_DISK("importArchiveBeyondTheRoom", 100 << 20);
    }
    // Being a private slot, this is also listed among the ordinary tests. The check on its first
    // line keeps the body to the child process with the small disk.
    void importArchiveBeyondTheRoom()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        // Two sound books that together need more than the disk can spare.
        const QByteArray archive = zipArchive(
            {{"甲.txt", QByteArray(20 << 20, 'a')}, {"乙.txt", QByteArray(20 << 20, 'b')}});
        const ToastLog toasts;
        // The archive is refused as a whole: no book is kept from it, not even one that would have
        // fitted alone.
        QVERIFY(importBooks("big.zip", archive).isEmpty());
        QCOMPARE(toasts.texts, QStringList{"big.zip：无法保存，请检查剩余空间"});

        // Goes through the second way in with the same archive. Here the reason reaches the caller
        // through the callback's status.
        const QString download = writeFile(scratchPath("download.zip"), archive);
        QString told;
        LNFileManager::defaultManager().unZipFileWithFilePathWithBlock(
            download, [&](const Status &unpacked) { told = unpacked.failure().message; });
        QVERIFY(waitForImports());
        QCOMPARE(told, "无法保存，请检查剩余空间");
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
        QVERIFY(leftNothingBehind());
    }

    void discardsWhatAKilledImportUnpacked()
    {
        const QString unpacked = writeFile(Home::temporary() + "/import-Ab12Cd/a.txt", "a");
        // "important" begins with "import" but lacks the hyphen, so this file is lost if the
        // clean-up matches the prefix too loosely.
        const QString other = writeFile(Home::temporary() + "/important/b.txt", "b");
        LNFileManager::defaultManager().discardUnfinishedImports();
        QVERIFY(waitForImports());
        QVERIFY(!QFile::exists(unpacked) && QFile::exists(other));
    }

    void refusesABookThatCannotBeStored_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("lost.txt") << QByteArray("lost");
        QTest::newRow("lost.zip") << zipArchive({{"a.txt", "text"}});
    }

    void refusesABookThatCannotBeStored()
    {
        QFETCH(QByteArray, content);
        const BookPtr kept = importBook("kept.txt", "kept");
        QVERIFY(kept);
        // Taken after kept.txt was imported and before the disk fills up, this is the exact list
        // that must come back from the database later.
        const QStringList stored = QLUserCacheManager::allBookIds();
        const QString path = writeFile(scratchPath("inbox/") + QTest::currentDataTag(), content);
        const ToastLog toasts;
        {
            // The database cannot grow while this object lives. The wait belongs inside the block,
            // so that saving meets the full disk; the checks after it run with room again.
            const FullDisk full(databasePath());
            LNFileManager::defaultManager().fileManagerConductWithFilePath(
                QUrl::fromLocalFile(path));
            QVERIFY(waitForImports());
        }
        QCOMPARE(toasts.texts.size(), 1);
        // Earlier refusals may stand in front in the same toast, so its end is compared. For
        // "lost.zip" the name given is the archive's, not that of a.txt inside it.
        QVERIFY(toasts.texts.first().endsWith(QString(QTest::currentDataTag())
                                              + "：无法保存该书，请检查存储空间"));
        // Empties the cache in memory, so that the checks below see what the database really holds
        // and not books remembered from before.
        QLUserCacheManager::removeMemoryCacheBooks();
        QCOMPARE(QLUserCacheManager::allBookIds(), stored);
        QVERIFY(QLUserCacheManager::cachedBookWithBookId(kept->bookId()));
        QCOMPARE(importFolder().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"kept.txt"});
        QVERIFY(isDatabaseSound(databasePath()));
    }

    // The children share one home, so the library grows from kill to kill. After 1, 2, 3 and 4
    // finished rounds of three books, at least 3, 9, 18 and 30 books must be there. More is
    // allowed, since the interrupted round may have saved some too.
    void libraryOutlivesKillsDuringImports()
    {
        const QString home = scratchPath("killed");
        int stored = 0;
        // Each kill falls at another point of unpacking, moving and saving.
        for (int steps = 1; steps <= 4; ++steps) {
            // The delay after the last reported step grows with the round, from 1.7 ms to 6.8 ms,
            // which moves the kill to a different place in the next import.
            QVERIFY(killChildProcessAfter("importUntilKilled", home, steps, steps * 1700us));
            stored += steps * booksInEachArchive;
            // Must be set before the checking child starts, because a process receives its
            // environment at its start.
            qputenv(storedBooksVariable, QByteArray::number(stored));
            QVERIFY(runInChildProcess("checkLibraryAfterKill", home));
        }
    }

    void importUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const QString inbox = Home::documents() + "/Inbox/";
        // Has no end of its own; the parent's kill stops it.
        for (int round = 1;; ++round) {
            QList<ArchiveMember> members;
            for (int number = 1; number <= booksInEachArchive; ++number)
                members.append({QString("第%1本.txt").arg(number).toUtf8(),
                                QByteArray(64 * 1024, 'a' + static_cast<char>(number))});
            const QString archive =
                writeFile(inbox + QString::number(round) + ".zip", zipArchive(members));
            LNFileManager::defaultManager().fileManagerConductWithFilePath(
                QUrl::fromLocalFile(archive));
            // A step may be reported only when its books are stored. Reporting earlier would make
            // the parent count books that the kill could still prevent.
            QVERIFY(waitForImports());
            reportStep();
        }
    }

    void checkLibraryAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(isDatabaseSound(databasePath()));
        // As a start does, before anything is handed over.
        LNFileManager::defaultManager().discardUnfinishedImports();
        QVERIFY(waitForImports());
        const QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
        // Each listed id must still load as a book, so an entry whose record is unusable makes the
        // counts differ.
        QCOMPARE(books.size(), QLUserCacheManager::allBookIds().size());
        QVERIFY(books.size() >= qEnvironmentVariableIntValue(storedBooksVariable));
        QStringList listed;
        for (const BookPtr &book : books) {
            // importUntilKilled writes 64 KiB for each book, so a file that was only partly moved
            // or copied shows by its size.
            QCOMPARE(QFileInfo(book->localFilePath()).size(), 64 * 1024);
            listed.append(QFileInfo(book->localFilePath()).fileName());
        }
        QStringList stored = importFolder().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        listed.sort();
        stored.sort();
        // Both lists are sorted because books and folder entries come in unrelated orders.
        // Equality rules out a file without a book as well as a book without its file.
        QCOMPARE(stored, listed);
    }
};

QL_TEST(ImportTest)
#include "ImportTest.moc"
