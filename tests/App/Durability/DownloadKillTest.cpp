#include "App/Durability/ChildSupport.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Core/Home.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Toasts.h"

#include <QDirIterator>
#include <QTcpServer>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 bookId = 3001;
constexpr int chapterCount = 9;
constexpr int chapterRepeats = 12'000;
constexpr auto diskVariable = "QUILLANE_TEST_DISK";
constexpr auto filePortVariable = "QUILLANE_TEST_FILE_PORT";
/// How long a chapter stays cut off halfway before its connection closes.
constexpr int halfWayMs = 15;

/// Every chapter has this text, one long line, so that a cut falls inside it.
QString chapterText()
{
    return QString("这是一章的正文。").repeated(chapterRepeats);
}

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

/// Chapters large enough for a kill or a full disk to catch one half-written.
void addLongBook(TestServer &server)
{
    QString text =
        QString("id: %1\ntitle: 长章节之书\nprice: 10\nfree: %2\n\n").arg(bookId).arg(chapterCount);
    for (int number = 1; number <= chapterCount; ++number)
        text += QString("第%1章\n%2\n").arg(number).arg(chapterText());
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
    const QString whole = chapterText();
    int count = 0;
    QDirIterator files(Book::bookDirectoryPathOfBookid(QString::number(bookId)),
                       QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QString::fromUtf8(readFile(path)).trimmed() != whole) {
            qWarning("Not a whole chapter: %s", qPrintable(path));
            return -1;
        }
        ++count;
    }
    return count;
}

/// Waits for the next request for a chapter file, and tells whether it came before the book had
/// all of its chapters.
bool waitForRequest(const ScriptedServer &files, qsizetype index, const Book &book)
{
    return waitUntil([&] { return files.requests.size() > index || hasAllChapters(book); })
           && files.requests.size() > index;
}

/// Answers the chapter files' requests in turn, each with the whole text, until the book has all.
void answerEveryRequest(ScriptedServer &files, const Book &book)
{
    const QByteArray whole = chapterText().toUtf8();
    for (qsizetype next = 0; waitForRequest(files, next, book); ++next)
        files.answer(next, whole);
    QVERIFY(hasAllChapters(book));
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
        server.addBook(bookId, chapterCount, chapterCount);
        // The child serves the chapter files itself, so that it knows when one is half there.
        const quint16 filePort = freePort();
        qputenv(filePortVariable, QByteArray::number(filePort));
        const QString fileUrl = QString("http://127.0.0.1:%1/file").arg(filePort);
        server.answerWith("getchapterurl",
                          QString(R"({"rs":1,"dt":[{"url":"%1"}]})").arg(fileUrl).toUtf8());
        const QString home = scratchPath("killed");
        pointChildAt(home, server.url());
        // The first kills fall while a chapter is half written, the later ones after its cut.
        for (int steps = 1; steps <= 5; ++steps) {
            QVERIFY(killChildProcessAfter("downloadUntilKilled", home, steps, steps * 6ms));
            QVERIFY(runInChildProcess("checkChaptersAfterKill", home));
        }
    }

    void downloadUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        signInOnce();
        ScriptedServer files(quint16(qEnvironmentVariableIntValue(filePortVariable)));
        const QByteArray whole = chapterText().toUtf8();
        const BookPtr book = shelvedBook();
        for (qsizetype next = 0;;) {
            if (hasAllChapters(*book))
                book->deleteAllChapterContents();
            BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
            // Every third chapter is cut off halfway, which ends the batch.
            while (waitForRequest(files, next, *book)) {
                const qsizetype request = next++;
                if (request % 3 != 2) {
                    files.answer(request, whole);
                    continue;
                }
                files.answerPartly(request, whole.left(whole.size() / 2), whole.size());
                QTest::qWait(halfWayMs);
                reportStep();
                QTest::qWait(halfWayMs);
                files.close(request);
                break;
            }
        }
    }

    void checkChaptersAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(isDatabaseSound(databasePath()));
        signInOnce();
        QVERIFY(QLUserCacheManager::isBookStoredWithBookId(QString::number(bookId)));
        const BookPtr book = shelvedBook();
        const int wholeFiles = countWholeChapterFiles();
        QVERIFY(wholeFiles >= 0);
        // The files are those that the stored chapter list counts as downloaded.
        qsizetype downloaded = 0;
        for (const ChapterPtr &chapter : book->chapters.items())
            downloaded += chapter->isDownloaded();
        QCOMPARE(downloaded, book->chapters.isEmpty() ? downloaded : wholeFiles);

        // What is left comes whole once more.
        ScriptedServer files(quint16(qEnvironmentVariableIntValue(filePortVariable)));
        BookDownloadManager::instance().downloadAvaliableChaptersOfBook(book);
        answerEveryRequest(files, *book);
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
        if (disk == "read-only" && !fileModesCanBind())
            QSKIP("root may not give up its right to write here");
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
