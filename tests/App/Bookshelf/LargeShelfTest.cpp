/*
 * Fills the shelf with archives of 1000 and 3000 generated books, then checks their order, text,
 * reading places, notes and deletion against the shelf, the database and the files. Books and
 * chapters carry a number and a sentence of their own, so a mix-up between two of them shows.
 * Expected results are computed from the same constants and helpers that built the input. The
 * relaunch test stores its shelf and then runs theLargeShelfComesBackAsLeft in a child process,
 * and the two agree through readBooks and relaunchedOrder(). The clock stands still during a test,
 * so order cannot lean on the time that passes between imports.
 */
#include "App/Support/Application.h"
#include "App/Support/ReaderPages.h"
#include "App/Support/ShelfCells.h"
#include "Bookshelf/Bars/QLBookManagerView.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "Platform/Core/Clock.h"
#include "Platform/Ui/Button.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QFile>
#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

constexpr int archiveBooks = 1000;
/// The shelf that a relaunch reads back: an archive of small books and one long book.
constexpr int relaunchedBooks = 3000;
constexpr int longBookChapters = 1000;
// Kept a multiple of longBookChapters: 2000 notes over 1000 chapters give exactly two to a
// chapter, which the relaunched test counts on.
constexpr int longBookNotes = 2000;
const QString longBookTitle = QStringLiteral("长卷");

// Pads to four digits, so 7 becomes 卷0007. With equal lengths no title is the beginning of
// another, as 卷1 would be of 卷10, up to number 9999.
QString titleOf(int number)
{
    return QStringLiteral("卷%1").arg(number, 4, 10, QChar('0'));
}

/// The sentence that only this book holds.
QString sentenceOf(const QString &title)
{
    return title + QStringLiteral("独有的一句。");
}

/// An archive of short novels, named in the order of their numbers, each with a sentence of its
/// own.
QByteArray archiveOfBooks(int count)
{
    QList<ArchiveMember> members;
    for (int number = 1; number <= count; ++number) {
        const QString title = titleOf(number);
        const QString text = QStringLiteral("第1章 开篇\n") + sentenceOf(title)
                             + QString("山色空蒙雨亦奇。").repeated(20) + '\n';
        members.append({(title + ".txt").toUtf8(), text.toUtf8()});
    }
    return zipArchive(members);
}

// Counts chapters from 1, as the headings do, while the stored chapter indexes count from 0: index
// 4 goes with sentenceOfChapter(5).
QString sentenceOfChapter(int chapter)
{
    return QStringLiteral("长卷第%1章独有的一句。").arg(chapter);
}

QByteArray longBook()
{
    QString text;
    for (int chapter = 1; chapter <= longBookChapters; ++chapter)
        text += QStringLiteral("第%1章 风起\n").arg(chapter) + sentenceOfChapter(chapter)
                + QString("山色空蒙雨亦奇。").repeated(8) + '\n';
    return text.toUtf8();
}

/// The books that the relaunch test reads, newest first, and the chapter that each is read to.
struct Read
{
    QString title;
    // Counted from 0; the shelf shows it plus one, so 4 reads as "阅读至第5章".
    qsizetype chapterIndex;
};
// The order is part of the expected result: the reading dates are handed out by position, the
// first entry getting the latest. It must stay below longBookTitle, which has to be initialised
// before it is copied here.
const QList<Read> readBooks{{longBookTitle, 4}, {titleOf(1500), 2}, {titleOf(7), 0}};

/// The shelf as the relaunch must show it: the books read, the last read first, and then the
/// others, the last added first.
QStringList relaunchedOrder()
{
    // Gives 3001 titles: 长卷, 卷1500 and 卷0007, then 卷3000 down to 卷0001 without the two already
    // named.
    QStringList order;
    for (const Read &read : readBooks)
        order.append(read.title);
    for (int number = relaunchedBooks; number >= 1; --number) {
        if (!order.contains(titleOf(number)))
            order.append(titleOf(number));
    }
    return order;
}

// Reads the shelf's data and not its cells, so books out of view count too. Entries that are not
// books are passed over.
QStringList titlesOnTheShelf(const BookShelfDataSource &source)
{
    QStringList titles;
    for (const ShelfItem &item : source.bookShelfArr) {
        if (const BookPtr book = bookOf(item))
            titles.append(book->bookName);
    }
    return titles;
}

QList<BookShelfCollectionViewCell *> bookCells()
{
    QList<BookShelfCollectionViewCell *> cells;
    if (auto *grid = find<ShelfCollectionView>()) {
        for (const auto &[index, cell] : grid->visibleCells()) {
            auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
            if (bookCell && bookCell->book())
                cells.append(bookCell);
        }
    }
    return cells;
}

BookShelfCollectionViewCell *firstBookCell()
{
    // value(0) gives null for an empty list, where first() would not be allowed, so this can be
    // polled before a book shows.
    return bookCells().value(0);
}

/// A new guest whose shelf holds only what the test puts there.
void launchWithEmptyShelf(Application &app)
{
    app.signInAsGuest();
    QLUserCacheManager::setRecommendBooksTapped();
    app.launch();
    app.skipLaunchScreen();
}

// Returns while the books are still coming in, so callers must wait for the count they need. A
// failing QVERIFY here marks the test as failed but returns only from this helper; the caller runs
// on.
void openArchive(Application &app, int books)
{
    const QString archive =
        writeFile(scratchPath(QString("%1本.zip").arg(books)), archiveOfBooks(books));
    QVERIFY(app.delegate.applicationOpenURL(QUrl::fromLocalFile(archive)));
}

// Also fine when no reader is open: then nothing is closed and the wait ends at once.
void closeReader()
{
    if (auto *reader = find<BookReaderVC>())
        reader->exitBookReaderVCWithCompletionBlock();
    QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
}

} // namespace

/// A shelf of a thousand books and more: an archive of them comes in batches, and the window
/// answers throughout.
class LargeShelfTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every book falls into the same millisecond: the later in the archive comes first.
        Clock::setFixedTime(QDateTime::currentDateTime());
    }

    // Runs after each test, a failed one too, so the halted clock does not reach into the next.
    void cleanup() { Clock::setFixedTime({}); }

    void everyBookOfALargeArchiveComesInOrderAndOpens()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        QStringList announced;
        const QObject listener;
        // Registered before the archive is opened, so that the first book announced is not lost
        // from the count.
        NotificationCenter::observe(kBookAddedNotification, &listener, [&](const Notification &n) {
            announced << n.userInfo[kBookAddedNotificationUserInfoKeyBookName].toString();
        });
        openArchive(app, archiveBooks);

        // The first book on show opens at a tap while the others still come. A tap that the
        // shelf moves under between press and release opens nothing, so the tap is tried again
        // until one falls between two of the shelf's reloads.
        QString opened;
        const auto tapTheFirstBook = [&opened] {
            BookShelfCollectionViewCell *first = firstBookCell();
            if (!first)
                return false;
            // The title is noted before the tap, as the shelf may by then have given the cell
            // another book or dropped it. A repeated try overwrites it, so it names the book that
            // did open.
            opened = first->book()->bookName;
            tapNow(first);
            // Waits a second at most, then reports false so that the outer wait makes another try
            // with a newly looked-up cell.
            return waitUntil([] { return find<BookReaderVC>() != nullptr; }, 1000);
        };
        QVERIFY(waitUntil(tapTheFirstBook));
        // The sentence belongs to the tapped book alone, so it proves that this one opened, and
        // not one that slid into its place.
        QVERIFY(waitUntil([&] { return showsChapterText(sentenceOf(opened)); }));
        closeReader();

        QStringList inArchive;
        for (int number = 1; number <= archiveBooks; ++number)
            inArchive.append(titleOf(number));
        QVERIFY(waitUntil([&] { return announced.size() == archiveBooks; }));
        // Books are announced in the order of the archive, 卷0001 first, though the shelf shows
        // them the other way round.
        QCOMPARE(announced, inArchive);
        const QStringList expected(inArchive.crbegin(), inArchive.crend());
        BookShelfDataSource &shown = shelf->bookShelfDataSource();
        QVERIFY(waitUntil([&] { return titlesOnTheShelf(shown) == expected; }));

        // What the shelf took in batches is what the database holds.
        QLUserCacheManager::removeMemoryCacheBooks();
        BookShelfDataSource stored;
        stored.reload();
        QCOMPARE(titlesOnTheShelf(stored), expected);
        for (const ShelfItem &item : stored.bookShelfArr) {
            // The name and the file must belong together: each book's own file is read and
            // searched for that book's sentence.
            const BookPtr book = bookOf(item);
            const QString text = QString::fromUtf8(readFile(book->localFilePath()));
            QVERIFY2(text.contains(sentenceOf(book->bookName)), qPrintable(book->bookName));
        }

        // The grid shows the archive's first book at its end.
        auto *grid = find<ShelfCollectionView>();
        QVERIFY(grid);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        settle();
        // Ends up as the last book cell in view, since each match replaces the one before; cells
        // without a book are skipped.
        BookShelfCollectionViewCell *last = nullptr;
        for (const auto &[index, cell] : grid->visibleCells()) {
            if (auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
                bookCell && bookCell->book())
                last = bookCell;
        }
        QVERIFY(last);
        QCOMPARE(last->book()->bookName, titleOf(1));
        click(last);
        QVERIFY(waitUntil([&] { return showsChapterText(sentenceOf(titleOf(1))); }));
        closeReader();
    }

    void aRelaunchOnALargeShelfShowsEveryBookWithItsPlaceAndNotes()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        openArchive(app, relaunchedBooks);
        QVERIFY(waitUntil([&] {
            return titlesOnTheShelf(shelf->bookShelfDataSource()).size() == relaunchedBooks;
        }));
        // Opened after the archive is in, so that the long book is the newest and comes to the
        // front of the shelf, where it can be clicked.
        const QString longFile = writeFile(scratchPath(longBookTitle + ".txt"), longBook());
        QVERIFY(app.delegate.applicationOpenURL(QUrl::fromLocalFile(longFile)));
        QVERIFY(waitUntil([] { return shelfBookTitled(longBookTitle) != nullptr; }));
        const BookPtr marked = shelfBookTitled(longBookTitle);

        // Opened once, so that its chapters are found and stored, and marked all over.
        QVERIFY(waitUntil(
            [] { return firstBookCell() && firstBookCell()->book()->bookName == longBookTitle; }));
        click(firstBookCell());
        QVERIFY(waitUntil([] { return showsChapterText(sentenceOfChapter(1)); }));
        closeReader();
        // The chapters are split when the book is first opened, so the count holds only after the
        // reader has been up.
        QCOMPARE(marked->chapters.size(), longBookChapters);
        for (int note = 0; note < longBookNotes; ++note) {
            auto label = std::make_shared<BookLabel>();
            label->bid = marked->bid;
            label->chapterIndex = note % longBookChapters;
            // The whole division comes first: notes 0 to 999 start at 2, notes 1000 to 1999 at 6.
            // The two notes of a chapter thus never share a place.
            label->range = {2 + note / longBookChapters * 4, 2};
            label->labelContent = QStringLiteral("第%1条批注").arg(note);
            label->editDate = Clock::now();
            marked->addBookLabel(label);
        }
        for (qsizetype at = 0; at < readBooks.size(); ++at) {
            const BookPtr book = shelfBookTitled(readBooks[at].title);
            QVERIFY(book);
            book->readingChapterIndex = readBooks[at].chapterIndex;
            book->setReadingSubIndex(0);
            // With the clock halted the dates would all be equal, so they are set apart by hand:
            // 3, 2 and 1 seconds ahead, the first entry of readBooks being the latest.
            book->lastReadDate = Clock::now().addSecs(readBooks.size() - at);
            book->save();
        }
        // Saves run in the background. The child reads the database from another process, so they
        // must be finished before it starts.
        QLUserCacheManager::waitForBookSaves();
        QVERIFY(runInChildProcess("theLargeShelfComesBackAsLeft"));
    }

    void theLargeShelfComesBackAsLeft()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        // Compared without a wait: the complete shelf has to be there as soon as its screen is.
        QCOMPARE(titlesOnTheShelf(shelf->bookShelfDataSource()), relaunchedOrder());
        // The cells may come later than the data. Waiting for enough of them also keeps the index
        // below in range.
        QVERIFY(waitUntil([] { return bookCells().size() >= readBooks.size(); }));
        for (qsizetype at = 0; at < readBooks.size(); ++at) {
            BookShelfCollectionViewCell *cell = bookCells()[at];
            QCOMPARE(cell->book()->bookName, readBooks[at].title);
            QCOMPARE(cell->infoLine(), QString("阅读至第%1章").arg(readBooks[at].chapterIndex + 1));
        }

        // The long book opens where it was left, with every chapter and note.
        click(firstBookCell());
        QVERIFY(waitUntil([] { return showsChapterText(sentenceOfChapter(5)); }));
        const BookPtr book = find<BookReaderVC>()->book();
        QCOMPARE(book->chapters.size(), longBookChapters);
        QCOMPARE(book->bookLabels.size(), longBookNotes);
        // Notes 7 and 1007 fall on this chapter, since 1007 % 1000 is 7: two in all.
        QCOMPARE(book->bookLabelsOfChapterIndex(7).size(), longBookNotes / longBookChapters);

        // A note made now is kept with the others.
        auto label = std::make_shared<BookLabel>();
        label->bid = book->bid;
        label->chapterIndex = 4;
        label->range = {60, 3};
        label->labelContent = QStringLiteral("重启后的批注");
        label->editDate = Clock::now();
        book->addBookLabel(label);
        book->save();
        closeReader();
        // The save must have ended before the memory cache is emptied, so that the book read next
        // comes from the database with the new note in it.
        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        const BookPtr stored = QLUserCacheManager::cachedBookWithBookId(book->bookId());
        QVERIFY(stored);
        QCOMPARE(stored->chapters.size(), longBookChapters);
        QCOMPARE(stored->bookLabels.size(), longBookNotes + 1);
        // The note added last comes back first, ahead of the 2000 older ones.
        QCOMPARE(stored->bookLabels.first()->labelContent, QStringLiteral("重启后的批注"));
    }

    void deletingAllOfALargeShelfRemovesEveryFileAndRow()
    {
        Application app(Application::Start::Later);
        launchWithEmptyShelf(app);
        auto *shelf = waitFor<BookShelfVC>();
        QVERIFY(shelf);
        openArchive(app, archiveBooks);
        QVERIFY(waitUntil(
            [&] { return titlesOnTheShelf(shelf->bookShelfDataSource()).size() == archiveBooks; }));
        const QStringList ids = QLUserCacheManager::allBookIds();
        QStringList files;
        // The paths are gathered before the deletion, because afterwards there is no book left to
        // ask for them.
        for (const QString &id : ids)
            files.append(QLUserCacheManager::cachedBookWithBookId(id)->localFilePath());
        QCOMPARE(files.size(), archiveBooks);
        // Shows that the files were there, without which their absence at the end would prove
        // nothing.
        QVERIFY(
            std::ranges::all_of(files, [](const QString &file) { return QFile::exists(file); }));

        // The long press enters manage mode with one book selected; "全选" then takes in all 1000,
        // also those out of view.
        longPress(firstBookCell(), QPoint(50, 60));
        release();
        QVERIFY(clickText("全选"));
        QVERIFY(waitForText(QString("已选%1本").arg(archiveBooks)));
        auto *bar = find<QLBookManagerView>();
        QVERIFY(bar);
        click(bar->button(ShelfBookAction::Delete));
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));

        // The shelf can look empty while files are still being removed, so their going is awaited
        // separately.
        QVERIFY(waitUntil([&] {
            return std::ranges::none_of(files,
                                        [](const QString &file) { return QFile::exists(file); });
        }));
        // First the pending writes, then the memory cache: what is asked after that is the
        // database itself, where no row may be left or have been written back.
        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        QVERIFY(QLUserCacheManager::allBookIds().isEmpty());
        for (const QString &id : ids)
            QVERIFY2(!QLUserCacheManager::cachedBookWithBookId(id), qPrintable(id));
    }
};

QL_TEST(LargeShelfTest)
#include "LargeShelfTest.moc"
