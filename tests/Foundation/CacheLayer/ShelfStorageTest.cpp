/*
 * Checks how the shelf keeps books in memory and in the database. save() queues a write of the
 * book as it is at that moment, for the user signed in then; waitForBookSaves() waits for the
 * queue, and removeMemoryCacheBooks() makes the next lookup read the record again. Long chapter
 * lists stay packed until something needs them. The last tests run functions of this class in
 * child processes that share a home, to see what remains after an exit, a move of the home or a
 * kill.
 */
#include "Foundation/Books/ComicBook.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Support/Files.h"
#include "Support/Storage.h"
#include "Support/Test.h"
#include "Support/Users.h"

#include <QDir>

#include <atomic>
#include <thread>

using namespace ql;
using namespace ql::QLUserCacheManager;
using namespace std::chrono_literals;

namespace {

// Half of these ids are even and come back in each round, the other half are odd and new each
// time.
constexpr int churnedBooks = 40;
constexpr int churnedChapters = 50;
// Carries the round to the checking child through the environment, as the child is started by
// function name alone.
constexpr auto roundVariable = "QUILLANE_TEST_ROUND";

// Numbers chapters from 1, so the chapter at index 499 is called 第500章. The pointer is to Book,
// but the object keeps its kind, which has to survive storage.
template<typename Kind = Book>
BookPtr newBook(qint64 id, int chapterCount = 0)
{
    auto book = std::make_shared<Kind>();
    book->bid = id;
    for (int number = 1; number <= chapterCount; ++number) {
        auto chapter = std::make_shared<Chapter>();
        chapter->bid = id;
        chapter->oid = number;
        chapter->vn = QString("第%1章").arg(number);
        book->chapters.items().append(chapter);
    }
    return book;
}

// Gives one line for each chapter with the fields that changeChaptersWhileSaving() edits, so that
// lists can be compared across processes through a text file. A chapter without oid shows as 0.
QStringList describedChapters(const Book &book)
{
    QStringList lines;
    for (const ChapterPtr &chapter : book.chapters)
        lines.append(QString("%1 %2 %3 %4 %5")
                         .arg(chapter->oid.value_or(0))
                         .arg(chapter->vn, chapter->vok)
                         .arg(int(chapter->lockType))
                         .arg(chapter->needToDownload));
    return lines;
}

// Lies inside the home, so a second child started with the same home finds what the first one
// wrote.
QString expectedChaptersPath()
{
    return Home::documents() + "/expected-chapters.txt";
}

QStringList idsOf(const QList<BookPtr> &books)
{
    QStringList ids;
    for (const BookPtr &book : books)
        ids.append(book->bookId());
    return ids;
}

} // namespace

class ShelfStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets an account named after itself and so a table of its own. A child must not
        // sign in here, as some look for the user that an earlier process left.
        if (!test::isChildProcess())
            test::signIn(QTest::currentTestFunction());
    }

    void oneObjectForEachBook()
    {
        const BookPtr book = newBook(1);
        // The id is marked as deleted first, to show that saving the book takes the mark away.
        cacheBookIdToDelete("1");
        book->save();
        QCOMPARE(cachedBookWithBookId("1"), book);
        QVERIFY(!isExistsBookIdToDelete("1"));

        // Neither a temporary book nor one without an id reaches the shelf.
        const BookPtr temporary = newBook(2);
        temporary->isTempBook = true;
        temporary->save();
        Book().save();
        QVERIFY(!cachedBookWithBookId("2"));
        QCOMPARE(allBookIds(), QStringList{"1"});

        // Nothing waits for the save, so the record must be found even if its write is still
        // queued. It comes back as a new object, which later lookups then share.
        removeMemoryCacheBooks();
        const BookPtr restored = cachedBookWithBookId("1");
        QVERIFY(restored && restored != book);
        QCOMPARE(cachedBookWithBookId("1"), restored);
    }

    void aLongChapterListIsReadWhenNeededAndSurvivesSaves()
    {
        constexpr int chapters = 2000;
        newBook(1, chapters)->save();
        waitForBookSaves();
        removeMemoryCacheBooks();

        // Read back without its chapters in memory, and saved so before anything needs them.
        const BookPtr stored = cachedBookWithBookId("1");
        QVERIFY(stored->chapters.isPacked());
        // The list is not even held in packed form: the book knows its size, but the chapters are
        // still in the database.
        QCOMPARE(stored->chapters.archivedBytes(), 0);
        QCOMPARE(stored->chapters.size(), chapters);
        // Saving now must not replace the stored list by an empty one, although the book has no
        // chapters in memory.
        stored->page = 3;
        stored->save();
        waitForBookSaves();
        const BookPtr copy = stored->snapshot();
        // The snapshot reads the list for itself, and the book it was taken from stays packed.
        QCOMPARE(copy->chapters.items().size(), chapters);
        QVERIFY(stored->chapters.isPacked());

        removeMemoryCacheBooks();
        const BookPtr reread = cachedBookWithBookId("1");
        QCOMPARE(reread->page, 3);
        QCOMPARE(reread->chapters.items().size(), chapters);
        QCOMPARE(reread->chapters.items().last()->vn, QString("第%1章").arg(chapters));
    }

    /// What the shelf asks of a long list, whether a chapter is marked for download, the record
    /// answers without reading the list, as it stood at the last save.
    void aLongListsMarksForDownloadAreKeptWithTheRecord()
    {
        constexpr int chapters = 2000;
        const BookPtr marked = newBook(1, chapters);
        marked->editChapter(chapters - 1).needToDownload = true;
        marked->save();
        newBook(2, chapters)->save();
        waitForBookSaves();
        removeMemoryCacheBooks();

        // Counts readings of stored lists. An unchanged number shows that the answers came from
        // the records.
        const qsizetype readsBefore = storedChapterListReads();
        const BookPtr storedMarked = cachedBookWithBookId("1");
        const BookPtr storedPlain = cachedBookWithBookId("2");
        QCOMPARE(storedMarked->isAnyChapterMarkedForDownload(), true);
        QCOMPARE(storedPlain->isAnyChapterMarkedForDownload(), false);
        QCOMPARE(storedChapterListReads(), readsBefore);

        // A mark made since, and saved, holds after the next read.
        storedPlain->editChapter(0).needToDownload = true;
        QCOMPARE(storedPlain->isAnyChapterMarkedForDownload(), true);
        storedPlain->save();
        waitForBookSaves();
        removeMemoryCacheBooks();
        QCOMPARE(cachedBookWithBookId("2")->isAnyChapterMarkedForDownload(), true);
    }

    /// A screen may still hold a book that was taken off the shelf, and put it back.
    void aRemovedBookSavedAgainKeepsItsLongChapterList()
    {
        constexpr int chapters = 2000;
        newBook(1, chapters)->save();
        waitForBookSaves();
        removeMemoryCacheBooks();
        const BookPtr held = cachedBookWithBookId("1");
        QVERIFY(held->chapters.isPacked());

        // The wait after this makes sure the record is gone before the book is saved again. The
        // held book had not read its chapters yet, so they must not be lost with the record.
        QLUserCacheManager::removeBookWithBookId("1");
        waitForBookSaves();
        held->save();
        waitForBookSaves();
        removeMemoryCacheBooks();
        const BookPtr back = cachedBookWithBookId("1");
        QVERIFY(back);
        QCOMPARE(back->chapters.items().size(), chapters);
        QCOMPARE(back->chapters.items().last()->vn, QString("第%1章").arg(chapters));
    }

    void withoutATableOnlyTheMemoryHoldsBooks()
    {
        // This account name is too short to get a table, so a save reaches the memory alone, and
        // lists that are read from the database are empty.
        test::signIn("ab");
        newBook(1)->save();
        cacheBookIdToDelete("2");
        QVERIFY(cachedBookWithBookId("1"));
        QVERIFY(allCachedBooks().isEmpty());
        QVERIFY(cachedBookIdsToDelete().isEmpty());
    }

    void saveKeepsTheBookAndUserOfThatMoment()
    {
        // A long first save keeps the queue busy while the rest happens.
        test::signIn("first");
        newBook(9, 5000)->save();
        const BookPtr book = newBook(1, 1);
        book->addBookLabel(std::make_shared<BookLabel>());
        book->save();
        // All three changes come after save() but possibly before the write. The record must show
        // none of them.
        book->bookName = book->editChapter(0).vn = book->bookLabels[0]->labelContent = "later";
        newBook(2)->save();
        // The save of book 2 may still be waiting; it must not bring the book back after this
        // removal.
        removeBookWithBookId("2");
        QVERIFY(!cachedBookWithBookId("2"));

        // Changing the user must not send the waiting writes to the new user's table.
        test::signIn("second");
        QVERIFY(allBookIds().isEmpty());
        QVERIFY(!cachedBookWithBookId("1"));

        test::signIn("first");
        QVERIFY(!cachedBookWithBookId("2"));
        const BookPtr stored = cachedBookWithBookId("1");
        QVERIFY(stored);
        // A null name shows that this is the stored record, not the object renamed above, which
        // was still in memory before the change of user.
        QVERIFY(stored->bookName.isNull());
        QCOMPARE(stored->chapters.value(0)->vn, "第1章");
        QVERIFY(stored->bookLabels.at(0)->labelContent.isNull());
    }

    void newestComesFirst()
    {
        const QDateTime now = Clock::now();
        // Book 4 has no date; saving gives it the current one, which puts it first. Book 3 was
        // added an hour ago, book 2 was read yesterday although added 30 days ago, and book 1 was
        // added a week ago.
        const QList books = {newBook(1), newBook(2), newBook(3), newBook(4)};
        books[0]->addToShelfDate = now.addDays(-7);
        books[1]->addToShelfDate = now.addDays(-30);
        books[1]->lastReadDate = now.addDays(-1);
        books[2]->addToShelfDate = now.addSecs(-3600);
        books[0]->groupName = books[2]->groupName = "group";
        for (const BookPtr &book : books)
            book->save();

        QCOMPARE(idsOf(allSortedCachedBooks()), (QStringList{"4", "3", "2", "1"}));
        QVERIFY(books[3]->addToShelfDate.isValid());
        QCOMPARE(idsOf(booksWithTitle("group")), (QStringList{"3", "1"}));
    }

    void largeShelfNeverUnpacksItsChapters()
    {
        constexpr int bookCount = 1000;
        // Archiving and reading back gives a model whose chapters are packed, so the 1000 books
        // can be made from it without building 500 chapters for each.
        const BookPtr model = *unarchive<BookPtr>(archive(newBook(0, 500)));
        for (int id = 0; id < bookCount; ++id) {
            model->bid = id;
            model->snapshot()->save();
        }
        removeMemoryCacheBooks();

        const QList<BookPtr> books = allSortedCachedBooks();
        QCOMPARE(books.size(), bookCount);
        // Moving a book to a group, clearing its space cache and saving it are what a shelf does
        // to many books at once, and none of these may unpack the list.
        for (const BookPtr &book : books) {
            book->groupName = "moved";
            book->clearSpaceCache();
            book->save();
            QVERIFY(book->chapters.isPacked());
        }
        // Leaves out the first book, which is checked at the end; removed ids and ids marked for
        // deletion are counted separately.
        for (const BookPtr &book : books.mid(1)) {
            removeBookWithBookId(book->bookId());
            cacheBookIdToDelete(book->bookId());
        }

        removeMemoryCacheBooks();
        QCOMPARE(cachedBookIdsToDelete().size(), bookCount - 1);
        QCOMPARE(allBookIds().size(), 1);
        // Reading a single chapter finally unpacks the list, which must have come through all the
        // saves complete.
        QCOMPARE(booksWithTitle("moved").at(0)->chapters.value(499)->vn, "第500章");
    }

    void severalThreadsLoseNoBook()
    {
        WorkQueue workers("workers", 4);
        for (int id = 0; id < 400; ++id) {
            workers.run([id] {
                newBook(id)->save();
                // Reads the whole shelf while other threads are saving and removing, to provoke
                // clashes.
                allCachedBooks();
                if (id % 2)
                    removeBookWithBookId(QString::number(id));
            });
        }
        workers.drain();
        removeMemoryCacheBooks();
        // Of the 400 ids, the 200 odd ones are removed by the task that saved them, so the even
        // ones remain.
        QCOMPARE(allBookIds().size(), 200);
        QCOMPARE(allCachedBooks().size(), 200);
    }

    void booksAndTheUserSurviveExitAndAMoveOfTheHome()
    {
        // The home moves between the two children, so a file path stored in full would lead
        // nowhere. The new name has a space and a %20, which must not be decoded on the way.
        const QString before = test::scratchPath("Library/before");
        const QString after = test::scratchPath("100%20 moved");
        QVERIFY(test::runInChildProcess("saveAndExit", before));
        QVERIFY(QDir().rename(before, after));
        QVERIFY(test::runInChildProcess("findSavedBook", after));
    }

    void saveAndExit()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const UserPtr user = test::signIn("li@example.org");
        user->tk = "token";
        UserManager2::cacheUser(user);
        // 5000 chapters make the write long, and nothing waits for it before the process ends, so
        // leaving must not cut it off.
        const BookPtr book = newBook<ComicBook>(1, 5000);
        book->setLocalFilePath(test::writeFile(Home::documents() + "/a%41.cbz", "comic"));
        // A position of 0 that was set is not the same as none: it must come back as 0 and not be
        // worked out from page 9.
        book->setReadingSubIndex(0);
        book->page = 9;
        book->save();
    }

    void findSavedBook()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const UserPtr user = UserManager2::cachedUser();
        QVERIFY(user);
        QCOMPARE(user->unId, "li@example.org");
        QCOMPARE(user->tk, "token");
        // The cast succeeds only if the record remembers which kind of book it was.
        const auto book = std::dynamic_pointer_cast<ComicBook>(allCachedBooks().value(0));
        QVERIFY(book);
        QCOMPARE(test::readFile(book->localFilePath()), "comic");
        QCOMPARE(book->readingSubIndex(), 0);
        QCOMPARE(book->chapters.items().size(), 5000);
    }

    void chapterChangesBeforeASaveSurviveARelaunch()
    {
        const QString home = test::scratchPath("changed");
        QVERIFY(test::runInChildProcess("changeChaptersWhileSaving", home));
        QVERIFY(test::runInChildProcess("findChangedChapters", home));
    }

    void changeChaptersWhileSaving()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        test::signIn("reader");
        // A long first save keeps the queue busy, so that later saves wait while the book changes.
        newBook(9, 5000)->save();
        const BookPtr book = newBook(1, 2000);
        book->save();
        WorkQueue readers("readers", 2);
        std::atomic_int changedUnderAReader = 0;
        for (int turn = 0; turn < 300; ++turn) {
            if (turn % 10 == 0) {
                // The task keeps the snapshot alive and reads it twice with a pause between, while
                // the main thread goes on editing. Any difference is counted here and checked
                // after drain(), on the main thread.
                readers.run([snapshot = book->textSnapshot(), &changedUnderAReader] {
                    const QStringList first = describedChapters(*snapshot);
                    std::this_thread::sleep_for(2ms);
                    changedUnderAReader += first != describedChapters(*snapshot);
                });
            }
            // 37 and 2000 have no common factor, so the 300 turns give 300 different indexes: 0,
            // 37, 74 and so on, starting over past the end.
            Chapter &chapter = book->editChapter((turn * 37) % book->chapters.size());
            chapter.vn = QString("改%1").arg(turn);
            chapter.vok = QString::number(turn);
            chapter.lockType = ChapterLockType(turn % 4);
            chapter.needToDownload = turn % 2;
            if (turn == 150) {
                // The list found anew, as another way of finding chapters gives it.
                auto opening = std::make_shared<Chapter>();
                opening->vn = "序章";
                // Taking one off the end and putting one in front keeps the size at 2000 but moves
                // every other chapter by one, so a save that wrote just the edited places would
                // store a wrong list.
                book->chapters.items().removeLast();
                book->chapters.items().prepend(std::move(opening));
            }
            book->save();
        }
        readers.drain();
        QCOMPARE(changedUnderAReader.load(), 0);
        // Written from the book in memory after the last save, with no wait for the queue, so the
        // stored book has to catch up before the process is gone.
        test::writeFile(expectedChaptersPath(), describedChapters(*book).join('\n').toUtf8());
    }

    void findChangedChapters()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const BookPtr stored = cachedBookWithBookId("1");
        QVERIFY(stored);
        const QStringList expected = QString(test::readFile(expectedChaptersPath())).split('\n');
        // Makes sure the file has one line for each chapter, so that the next comparison means
        // something.
        QCOMPARE(expected.size(), 2000);
        QCOMPARE(describedChapters(*stored), expected);
    }

    void shelfSurvivesBeingKilled()
    {
        const QString home = test::scratchPath("killed");
        // Each kill falls at another point of the writing.
        for (int round = 1; round <= 6; ++round) {
            // Step count and delay grow together, from 1 and 3.1 ms to 6 and 18.6 ms. The home
            // stays the same, so each writer starts on the shelf that the last kill left.
            QVERIFY(test::killChildProcessAfter("writeUntilKilled", home, round, round * 3100us));
            qputenv(roundVariable, QByteArray::number(round));
            QVERIFY(test::runInChildProcess("checkShelfAfterKill", home));
        }
    }

    void writeUntilKilled()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        test::signIn();
        for (int round = 1; round < 10'000; ++round) {
            // Clears the odd ids of the round before, so removals are also under way when the kill
            // comes.
            for (const QString &id : allBookIds())
                if (id.toInt() % 2)
                    removeBookWithBookId(id);
            for (int index = 0; index < churnedBooks; ++index) {
                // Even indexes keep their id and are overwritten; odd ones get a new odd id, such
                // as 2 * 40 + 1 = 81 in round 2.
                const int id = index % 2 ? round * churnedBooks + index : index;
                const BookPtr book = newBook(id, churnedChapters);
                book->page = round;
                book->save();
            }
            waitForBookSaves();
            // Reported after the wait, so a counted step means that its round is completely
            // written.
            test::reportStep();
        }
    }

    void checkShelfAfterKill()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QVERIFY(test::isDatabaseSound(Home::documents() + "/cache.db"));
        const QList<BookPtr> books = allCachedBooks();
        // The list of ids and the books that can be read must agree, with no id left without a
        // book.
        QCOMPARE(idsOf(books), allBookIds());
        // The 20 books with even ids are never removed, so at least these are there after any
        // kill.
        QVERIFY(books.size() >= churnedBooks / 2);
        for (const BookPtr &book : books) {
            // The writer had finished this many rounds. Books overwritten in the round that was
            // cut off may show a higher page, but none a lower one.
            QVERIFY(book->page >= qEnvironmentVariableIntValue(roundVariable));
            QCOMPARE(book->chapters.items().size(), churnedChapters);
        }
    }
};

QL_TEST(ShelfStorageTest)
#include "ShelfStorageTest.moc"
