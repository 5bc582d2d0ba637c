#include "App/Durability/ChildSupport.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Core/Home.h"
#include "ServerSupport/TestServer.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Toasts.h"

#include <QDirIterator>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 bookId = 3001;
constexpr int chapterCount = 9;
constexpr int chapterRepeats = 12'000;
constexpr auto diskVariable = "QUILLANE_TEST_DISK";

/// One long line, so that a cut falls inside the text; the numbers are one digit, so that every
/// chapter has the same length.
QString chapterText(int number)
{
    return QString("这是第%1章的正文。").arg(number).repeated(chapterRepeats);
}

/// Chapters large enough for a kill or a full disk to catch one half-written.
void addLongBook(TestServer &server)
{
    QString text =
        QString("id: %1\ntitle: 长章节之书\nprice: 10\nfree: %2\n\n").arg(bookId).arg(chapterCount);
    for (int number = 1; number <= chapterCount; ++number)
        text += QString("第%1章\n%2\n").arg(number).arg(chapterText(number));
    writeFile(server.dataFolder() + QString("/catalogue/%1.txt").arg(bookId), text.toUtf8());
    server.start();
}

QString databasePath()
{
    return Home::documents() + "/cache.db";
}

/// The book on the shelf, with its chapter list once a download has loaded it.
BookPtr shelvedBook()
{
    const QString id = QString::number(bookId);
    if (const BookPtr stored = QLUserCacheManager::cachedBookWithBookId(id))
        return stored;
    auto book = std::make_shared<Book>();
    book->bid = bookId;
    book->bookName = "长章节之书";
    book->ext = "txt";
    book->save();
    return book;
}

bool hasAllChapters(const Book &book)
{
    return book.chapters.size() == chapterCount
           && std::ranges::all_of(book.chapters.items(), [](const ChapterPtr &chapter) {
                  return chapter->isDownloaded();
              });
}

/// Every file below the book's folder holds one whole chapter. Returns how many there are.
int countWholeChapterFiles()
{
    QStringList wholeTexts;
    for (int number = 1; number <= chapterCount; ++number)
        wholeTexts.append(chapterText(number));
    int count = 0;
    QDirIterator files(Book::bookDirectoryPathOfBookid(QString::number(bookId)),
                       QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!wholeTexts.contains(QString::fromUtf8(readFile(path)).trimmed())) {
            qWarning("Not a whole chapter: %s", qPrintable(path));
            return -1;
        }
        ++count;
    }
    return count;
}

} // namespace

/// Chapter downloads that are killed, or that meet a full or read-only disk.
class DownloadKillTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOnlineBooks(); }

    void chaptersOutliveKills()
    {
        TestServer server;
        addLongBook(server);
        const QString home = scratchPath("killed");
        pointChildAt(home, server.url());
        // Each kill falls at another point of a chapter's arrival or removal.
        for (int steps = 1; steps <= 5; ++steps) {
            QVERIFY(killChildProcessAfter("downloadUntilKilled", home, steps, steps * 2300us));
            QVERIFY(runInChildProcess("checkChaptersAfterKill", home));
        }
    }

    void downloadUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        signInOnce();
        const BookPtr book = shelvedBook();
        for (;;) {
            BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
            QVERIFY(waitUntil([&] { return hasAllChapters(*book); }));
            reportStep();
            book->deleteAllChapterContents();
        }
    }

    void checkChaptersAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(isDatabaseSound(databasePath()));
        signInOnce();
        QVERIFY(QLUserCacheManager::isBookStoredWithBookId(QString::number(bookId)));
        const BookPtr book = shelvedBook();
        const int files = countWholeChapterFiles();
        QVERIFY(files >= 0);
        // The files are those that the stored chapter list counts as downloaded.
        qsizetype downloaded = 0;
        for (const ChapterPtr &chapter : book->chapters.items())
            downloaded += chapter->isDownloaded();
        QCOMPARE(downloaded, book->chapters.isEmpty() ? downloaded : files);

        // What is left comes whole once more.
        BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
        QVERIFY(waitUntil([&] { return hasAllChapters(*book); }));
        QCOMPARE(countWholeChapterFiles(), chapterCount);
    }

    void aFullOrReadOnlyDiskFailsWithAMessage_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::newRow("full") << "full";
        QTest::newRow("read-only") << "read-only";
    }

    void aFullOrReadOnlyDiskFailsWithAMessage()
    {
        QFETCH(QString, disk);
        TestServer server;
        addLongBook(server);
        const QString home = scratchPath(disk);
        pointChildAt(home, server.url());
        qputenv(diskVariable, disk.toUtf8());
        QVERIFY(runInChildProcess("downloadOnFailingDisk", home, FileModes::Binding));
    }

    void downloadOnFailingDisk()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        showWindow();
        signInOnce();
        const BookPtr book = shelvedBook();
        BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
        QVERIFY(waitUntil([&] { return hasAllChapters(*book); }));
        QLUserCacheManager::waitForBookSaves();
        const QList<ChapterPtr> kept = book->chapters.items().mid(0, 3);
        for (const ChapterPtr &chapter : book->chapters.items().mid(3))
            QVERIFY(QFile::remove(chapter->chapterFilePath()));

        const ToastLog toasts;
        {
            std::optional<FullDisk> full;
            std::optional<ReadOnlyFolder> readOnly;
            if (qgetenv(diskVariable) == "full")
                full.emplace(databasePath());
            else
                readOnly.emplace(Home::path());
            BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
            QVERIFY(toasts.waitFor("请检查存储空间"));
            settle();
        }
        QCOMPARE(countWholeChapterFiles(), kept.size());
        for (const ChapterPtr &chapter : kept)
            QVERIFY(chapter->isDownloaded());
        QVERIFY(isDatabaseSound(databasePath()));
        QLUserCacheManager::removeMemoryCacheBooks();
        QCOMPARE(shelvedBook()->chapters.size(), chapterCount);

        // Once there is room again, the same download succeeds.
        const BookPtr again = shelvedBook();
        BookDownloadManager::instance().downloadAvaliableChaptersOfBook(again);
        QVERIFY(waitUntil([&] { return hasAllChapters(*again); }));
        QCOMPARE(countWholeChapterFiles(), chapterCount);
    }
};

QL_TEST(DownloadKillTest)
#include "DownloadKillTest.moc"
