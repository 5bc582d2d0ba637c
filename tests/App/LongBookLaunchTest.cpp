#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/Support/ShelfCells.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Foundation/Books/Chapter.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Files.h"
#include "Support/Stalls.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QTemporaryDir>

using namespace ql;
using namespace ql::test;

namespace {

constexpr qint64 longBookId = 7001;
constexpr int manyChapters = 17'000;
constexpr qsizetype chapterLeftAt = 16'500;
const QString longBookTitle = QStringLiteral("万章");
/// How much longer the launch's longest turn may be with the long book than on an empty shelf:
/// reading its chapter list took some 200 ms of the main thread.
constexpr double extraStallMs = 60;
/// Each shelf is launched this often, in turns, and its shortest stall counts.
constexpr int launchesOfEach = 2;

QString sentenceOfChapter(qsizetype chapter)
{
    return QStringLiteral("万章第%1章独有的一句。").arg(chapter + 1);
}

/// An online book of the content server as its chapter list pages leave it on the shelf, with
/// the chapter where it was left on the device.
BookPtr longOnlineBook()
{
    auto book = std::make_shared<Book>();
    book->bid = longBookId;
    book->bookName = longBookTitle;
    book->ext = "txt";
    book->vct = manyChapters;
    QList<ChapterPtr> chapters;
    chapters.reserve(manyChapters);
    for (qint64 index = 0; index < manyChapters; ++index) {
        auto chapter = std::make_shared<Chapter>();
        chapter->bid = longBookId;
        chapter->vid = longBookId * 100'000 + index + 1;
        chapter->oid = index + 1;
        chapter->ext = "txt";
        chapter->vn = QStringLiteral("第%1章").arg(index + 1);
        chapters.append(std::move(chapter));
    }
    book->chapters = chapters;
    for (qsizetype index : {chapterLeftAt - 1, chapterLeftAt, chapterLeftAt + 1})
        writeFile(book->chapters.value(index)->chapterFilePath(),
                  (sentenceOfChapter(index) + QString("潮来潮去。").repeated(40)).toUtf8());
    book->readingChapterIndex = chapterLeftAt;
    book->setReadingSubIndex(0);
    book->lastReadDate = QDateTime::currentDateTime();
    return book;
}

QString stallFile()
{
    return qEnvironmentVariable("QUILLANE_HOME") + "/launch-stall.txt";
}

/// The longest turn of the main thread from the launch until the shelf shows, as a child wrote it.
double stallOfLaunchIn(const QString &home)
{
    return readFile(home + "/launch-stall.txt").toDouble();
}

} // namespace

/// A launch reads the records of the shelf's books and no chapter list: a book of thousands of
/// chapters costs it no more than an empty shelf, and still opens where it was left.
class LongBookLaunchTest : public QObject
{
    Q_OBJECT

private slots:
    void aLongOnlineBookCostsTheLaunchNothing()
    {
        const QTemporaryDir emptyHome;
        QVERIFY(runInChildProcess("prepareAnEmptyShelf", emptyHome.path()));
        {
            Application app;
            QLUserCacheManager::setRecommendBooksTapped();
            longOnlineBook()->save();
            QLUserCacheManager::waitForBookSaves();
        }
        const QString home = qEnvironmentVariable("QUILLANE_HOME");
        double empty = std::numeric_limits<double>::max();
        double withLongBook = std::numeric_limits<double>::max();
        bool readsNoChapter = true;
        for (int launch = 0; launch < launchesOfEach; ++launch) {
            QVERIFY(runInChildProcess("launchAndMeasure", emptyHome.path()));
            empty = std::min(empty, stallOfLaunchIn(emptyHome.path()));
            readsNoChapter &= runInChildProcess("launchAndMeasure");
            withLongBook = std::min(withLongBook, stallOfLaunchIn(home));
        }
        qInfo("Longest turn of a launch: %.1f ms with the long book, %.1f ms on an empty shelf",
              withLongBook, empty);
        if (!isSanitized())
            QVERIFY2(withLongBook <= empty + extraStallMs,
                     qPrintable(QString::number(withLongBook)));
        QVERIFY2(readsNoChapter, "A launch read a chapter list");
        QVERIFY(runInChildProcess("opensTheLongBookWhereItWasLeft"));
    }

    void prepareAnEmptyShelf()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app;
        QLUserCacheManager::setRecommendBooksTapped();
    }

    void launchAndMeasure()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        double stall = 0;
        {
            const StallWatch watch;
            Application app(Application::Start::AsLeft);
            stall = watch.longestMs();
        }
        writeFile(stallFile(), QByteArray::number(stall));
        QCOMPARE(QLUserCacheManager::storedChapterListReads(), 0);
    }

    void opensTheLongBookWhereItWasLeft()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        QVERIFY(waitUntil([] { return cellOf(longBookTitle) != nullptr; }));
        QCOMPARE(QLUserCacheManager::storedChapterListReads(), 0);
        click(cellOf(longBookTitle));
        QVERIFY(waitUntil([] { return showsChapterText(sentenceOfChapter(chapterLeftAt)); }));
        const BookPtr book = find<BookReaderVC>()->book();
        QCOMPARE(book->chapters.size(), manyChapters);
        QCOMPARE(book->readingChapterIndex, chapterLeftAt);
    }
};

QL_TEST(LongBookLaunchTest)
#include "LongBookLaunchTest.moc"
