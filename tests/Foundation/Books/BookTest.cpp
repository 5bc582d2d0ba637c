/*
 * Exercises books and their chapters: reading them from JSON, labels, snapshots, reading
 * positions, text lookup and the deletion of files. Local books are real files written by
 * localBook(), whose suffix selects a type, and the type's traits, registered once in
 * initTestCase, decide how a book is read and deleted. Where a book needs a service from outside,
 * the tests put a function into the shared BookProviders, and cleanup() resets these after each
 * test.
 */
#include "Foundation/Books/Book.h"

#include "Foundation/Books/BookProviders.h"
#include "Foundation/Books/ComicBook.h"
#include "Foundation/Files/LocalBookTypes.h"
#include "Foundation/Online/OnlineBookInfo.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <future>

using namespace ql;

namespace {

// Malformed JSON would give an empty object here and so a book without fields, not an error.
BookPtr bookFromJson(const QByteArray &json)
{
    return recordFromJson<Book>(QJsonDocument::fromJson(json).object());
}

QString localPath(const QString &name)
{
    return FileDefine::quillaneLocalBookDirectory() + '/' + name;
}

// Writes the file first, so the book points at something that exists. The type comes from what
// follows the last dot: "b.txt.epub" is an Epub, and so is ".epub".
template<typename Kind = Book>
Kind localBook(const QString &name, const QByteArray &content = "content")
{
    Kind book;
    book.isLocalFile = true;
    book.localBookType = FileDefine::fileTypeWithExtension(QFileInfo(name).suffix());
    book.setLocalFilePath(test::writeFile(localPath(name), content));
    return book;
}

// Chapters are compared by index, and the range is a start and a length: {20, 10} covers 20 up to,
// but not including, 30.
BookLabelPtr label(qsizetype chapter, TextRange range, const QString &note = {})
{
    auto made = std::make_shared<BookLabel>();
    made->chapterIndex = chapter;
    made->range = range;
    made->labelContent = note;
    return made;
}

} // namespace

class BookTest : public QObject
{
    Q_OBJECT

private slots:
    /// The traits of the formats that these books are of, as the formats give them at start.
    void initTestCase()
    {
        using enum BookTrait;
        // Split text takes its position from the percentage of the whole book, an image format
        // from the page. FolderBesideFile marks formats that are unpacked into a folder next to
        // the file, which is deleted along with the book.
        LocalBookTypes::add(LocalBookType::Txt, {"txt"}, Text | SplitFromOneText);
        LocalBookTypes::add(LocalBookType::Pdf, {"pdf"}, Image);
        LocalBookTypes::add(LocalBookType::Epub, {"epub"}, Text | FolderBesideFile);
        LocalBookTypes::add(LocalBookType::Cbz, {"cbz"}, Image | FolderBesideFile);
    }

    // The providers are shared by the whole process, and one test installs a lambda that refers to
    // its own local variable. Left in place, it would outlive that variable.
    void cleanup() { BookProviders::shared() = {}; }

    void fillsFromJson()
    {
        const BookPtr book = bookFromJson(R"({"bid": "12", "bn": 1984, "fm": "cover.png",
            "cprs": "2", "au": null, "vct": [1], "unknown": 1,
            "vs": [{"vid": 7, "vn": "一"}, 3, {"vid": "8"}]})");
        QCOMPARE(book->bookId(), "12");
        QCOMPARE(book->bookName, "1984");
        QCOMPARE(book->coverImageUrl, "cover.png");
        QCOMPARE(book->cprs(), CopyrightState::NoCopyright);
        QVERIFY(book->au.isNull());
        QCOMPARE(book->vct, 0);
        QCOMPARE(book->chapters.size(), 2);
        QCOMPARE(book->chapters.value(1)->vid, 8);

        OnlineBookInfo entry;
        // Neither side has an id here, and two missing ids do not count as the same book.
        QVERIFY(!Book().isEqual(entry));
        entry.bkid = "12";
        QVERIFY(book->isEqual(entry));
        QVERIFY(!book->isEqual(Book()));
    }

    void jsonCannotChoosePaths()
    {
        // The path fields are not taken from JSON at all. A chapter's ext is, but one holding path
        // steps or a NUL character gives a null path, while the chapter itself stays in the list.
        const BookPtr book = bookFromJson(R"({"bid": 1, "isLocalFile": true,
            "localFilePath": "/Documents/cache.db", "localFileCoverImagePath": "/Documents/x",
            "vs": [{"bid": 1, "oid": 1, "ext": "/../../../../Documents/cache.db"},
                   {"bid": 1, "oid": 2, "ext": "t\u0000xt"}]})");
        QVERIFY(!book->isLocalFile);
        QVERIFY(book->localFilePath().isNull());
        QVERIFY(book->localFileCoverImagePath().isNull());
        QCOMPARE(book->chapters.size(), 2);
        for (const ChapterPtr &chapter : book->chapters)
            QVERIFY(chapter->chapterFilePath().isNull());
        QVERIFY(Book::bookDirectoryPathOfBookid("1/../..").isNull());
    }

    void chaptersOfferedWithoutCopyright()
    {
        const std::pair<const char *, int> cases[] = {
            {R"({"vct": 250})", 0},
            {R"({"cprs": 2, "vct": 250})", 100},
            {R"({"cprs": 2, "vct": 250, "readingChapterIndex": 7})", 8},
            {R"({"cprs": 2, "vct": 40})", 40},
            {R"({"cprs": 2, "vs": [{}, {}]})", 2},
            {R"({"cprs": 2})", 1}};
        for (const auto &[json, count] : cases) {
            const BookPtr book = bookFromJson(json);
            QCOMPARE(book->noCopyrightDownloadCount(), count);
            // The first answer is kept, so a later change of vct does not move it.
            book->vct = 3;
            QCOMPARE(book->noCopyrightDownloadCount(), count);
        }
    }

    void newLabelReplacesThoseItOverlaps()
    {
        const BookLabelPtr touching = label(3, {20, 10}, "note");
        const BookLabelPtr otherChapter = label(4, {10, 10});
        Book book;
        book.bookLabels = {label(3, {5, 6}), touching, label(3, {15, 2}), otherChapter};

        // Covers 10 to 20. The label at 5 reaches 11 and the one at 15 lies inside, so both go.
        // The one starting at 20 merely touches and stays, as does the same range in chapter 4.
        const BookLabelPtr added = label(3, {10, 10});
        book.addBookLabel(added);
        // Shared pointers compare by identity, so this checks which objects are in the list, not
        // just what they say.
        QCOMPARE(book.bookLabels, (QList{added, touching, otherChapter}));

        // Same chapter, range and note as the touching label: the new object takes its place in
        // the list instead of going to the front.
        const BookLabelPtr equal = label(3, {20, 10}, "note");
        book.addBookLabel(equal);
        QCOMPARE(book.bookLabelsOfChapterIndex(3), (QList{added, equal}));
    }

    /// Adding looks labels up by chapter; the answers must follow the list as others change it.
    void addingFollowsChangesMadeElsewhere()
    {
        Book book;
        const BookLabelPtr first = label(1, {0, 4}, "first");
        const BookLabelPtr second = label(2, {0, 4}, "second");
        book.addBookLabel(first);
        book.addBookLabel(second);
        // New labels go to the front, so the list was second, first. The equal label takes over
        // the last place, which is why last() says "first" but is another object.
        book.addBookLabel(label(1, {0, 4}, "first"));
        QCOMPARE(book.bookLabels.size(), 2);
        QCOMPARE(book.bookLabels.last()->labelContent, "first");
        QVERIFY(book.bookLabels.last() != first);

        // A removed note can be added again, and does not take the place of the one removed.
        book.bookLabels.removeAt(1);
        // The list now holds just the second label. With no equal left to replace, this one counts
        // as new and goes to the front.
        const BookLabelPtr again = label(1, {0, 4}, "first");
        book.addBookLabel(again);
        QCOMPARE(book.bookLabels, (QList{again, second}));

        // A note edited in place is compared by what it says now.
        second->labelContent = "edited";
        // Matches the edited text, so it replaces the second label where it stands. Compared with
        // the text at the time of adding, it would have removed the old one as overlapping and
        // gone to the front.
        const BookLabelPtr edited = label(2, {0, 4}, "edited");
        book.addBookLabel(edited);
        QCOMPARE(book.bookLabels, (QList{again, edited}));

        // A list put in whole, as a stored record is read, replaces what was known.
        const BookLabelPtr stored = label(5, {3, 3}, "stored");
        book.bookLabels = {stored};
        book.addBookLabel(label(1, {0, 4}));
        QCOMPARE(book.bookLabels.size(), 2);
        // The label of chapter 1 went in front, so the stored one is last, and its equal has to be
        // found there although addBookLabel() did not put it in.
        const BookLabelPtr restored = label(5, {3, 3}, "stored");
        book.addBookLabel(restored);
        QCOMPARE(book.bookLabels.last(), restored);
        QCOMPARE(book.bookLabels.size(), 2);

        // A copy answers for its own list.
        const BookPtr copy = book.snapshot();
        // Covers position 4 within the range 3 to 6, so it removes the restored label from the
        // copy. The book's own list must still end with that label.
        const BookLabelPtr overlapping = label(5, {4, 1});
        copy->addBookLabel(overlapping);
        QCOMPARE(copy->bookLabels.first(), overlapping);
        QCOMPARE(copy->bookLabelsOfChapterIndex(5), (QList{overlapping}));
        QCOMPARE(book.bookLabels.last(), restored);
    }

    /// A worker reads its snapshot while the main thread goes on changing the book: the snapshot
    /// keeps what it was given, and shares every chapter that did not change.
    void snapshotKeepsItsChaptersWhileTheBookChanges()
    {
        constexpr qsizetype chapterCount = 3000;
        const auto book = std::make_shared<Book>();
        for (qsizetype index = 0; index < chapterCount; ++index) {
            auto chapter = std::make_shared<Chapter>();
            chapter->oid = index + 1;
            chapter->vn = QString("第%1章").arg(index + 1);
            book->chapters.items().append(std::move(chapter));
        }
        // Covers every field that is edited below, so a change that leaks into a snapshot alters
        // its lines.
        const auto described = [](const Book &of) {
            QStringList lines;
            for (const ChapterPtr &chapter : of.chapters)
                lines.append(QString("%1 %2 %3 %4")
                                 .arg(chapter->vn, chapter->vok)
                                 .arg(int(chapter->lockType))
                                 .arg(chapter->needToDownload));
            return lines;
        };
        const QStringList given = described(*book);

        // Both snapshots are taken here, before the first round starts. The second one therefore
        // also has to outlast the edits and the restoring of the first round.
        for (const BookPtr &snapshot : {book->textSnapshot(), book->snapshot()}) {
            std::promise<void> changed;
            WorkQueue worker("snapshot reader");
            std::promise<QStringList> read;
            // The task holds its own reference to the snapshot. The shared future can be copied
            // along with the task, which a plain future cannot.
            worker.run([snapshot, isChanged = changed.get_future().share(), &read, described] {
                // Reads while the main thread changes the book, and again once it has.
                QStringList during = described(*snapshot);
                isChanged.wait();
                // An empty list stands for a snapshot that changed between the two readings; it
                // cannot equal the expected lines, so the comparison on the main thread fails.
                read.set_value(during == described(*snapshot) ? during : QStringList());
            });

            // Chapters are shared with the snapshot, so they have to be changed through
            // editChapter(), which leaves the snapshot's object alone. Writing through a pointer
            // from the list would change what the worker reads.
            Chapter &renamed = book->editChapter(0);
            renamed.vn = "楔子";
            Chapter &bought = book->editChapter(1);
            bought.lockType = ChapterLockType::Bought;
            bought.vok = "key";
            book->editChapter(2).needToDownload = true;
            // One chapter added and one removed keep the size at 3000, while those behind index 3
            // move up by one: the fifth chapter is now at index 3.
            book->chapters.items().append(std::make_shared<Chapter>());
            book->chapters.items().removeAt(3);
            changed.set_value();

            QCOMPARE(read.get_future().get(), given);
            QCOMPARE(described(*snapshot), given);
            QCOMPARE(book->chapters.value(0)->vn, "楔子");
            QCOMPARE(book->chapters.value(1)->vok, "key");
            QVERIFY(book->chapters.value(2)->needToDownload);
            QCOMPARE(book->chapters.size(), chapterCount);
            QCOMPARE(book->chapters.value(3)->vn, "第5章");
            // Compares pointers: an unchanged chapter must be the same object in both lists, not
            // an equal copy.
            for (qsizetype index = 4; index < chapterCount; ++index)
                QCOMPARE(snapshot->chapters.value(index), book->chapters.value(index - 1));

            // The next snapshot starts from the book as it is now.
            book->chapters.items().insert(3, snapshot->chapters.value(3));
            // Takes off the empty chapter appended above, which is still the last one.
            book->chapters.items().removeLast();
            book->editChapter(0).vn = "第1章";
            Chapter &again = book->editChapter(1);
            again.lockType = ChapterLockType::None;
            again.vok.clear();
            book->editChapter(2).needToDownload = false;
            QCOMPARE(described(*book), given);
        }
    }

    // The sub index is worked out at the first request from whatever the kind of book goes by, and
    // then kept. Changing page, chapter and percentage afterwards must not give another answer.
    void positionIsDerivedOnce()
    {
        BookProviders &providers = BookProviders::shared();
        // Returns a chapter as well, so for split text the reading chapter moves from 2 to 4, with
        // 0.5 giving sub index 50.
        providers.compatVersionSubIndexFromPercentInBookWithChapterIndex = [](const Book &,
                                                                              double percent) {
            return ReadingPosition{4, qRound(percent * 100)};
        };
        // Ignores the percentage, so chapter 2 gives 2000, which cannot be mistaken for the page
        // or for the result of the other provider.
        providers.compatVersionSubIndexFromPercentInChapterInChapterIndex =
            [](const Book &, qsizetype chapter, double) { return chapter * 1000; };

        struct Case
        {
            Book book;
            qsizetype chapter;
            qsizetype subIndex;
        };
        // Each case is copied because asking for the position changes the book, and the elements
        // of a braced list are const. The Pdf answers with its page, 12; the Epub and the online
        // book go through the chapter provider.
        for (Case each : {Case{localBook("p.pdf"), 2, 12}, Case{localBook("p.txt"), 4, 50},
                          Case{localBook("p.epub"), 2, 2000}, Case{Book(), 2, 2000}}) {
            each.book.page = 12;
            each.book.readingChapterIndex = 2;
            each.book.readingPercent = 0.5;
            QCOMPARE(each.book.readingSubIndex(), each.subIndex);
            QCOMPARE(each.book.readingChapterIndex, each.chapter);

            each.book.page = 1;
            each.book.readingChapterIndex = 1;
            each.book.readingPercent = 0.1;
            QCOMPARE(each.book.readingSubIndex(), each.subIndex);
        }
    }

    void textComesFromTheProviderOfItsKind()
    {
        BookProviders::shared().localBookContentOfChapterIndex = [](const Book &, qsizetype index) {
            return QString::number(index);
        };
        QCOMPARE(localBook("t.txt").pureTextContentOfChapterIndex(3), "3");
        // An online book does not use the provider for local books, and without a chapter at that
        // index the text is null.
        QVERIFY(Book().contentOfChapterIndex(3).isNull());
    }

    void deletingTakesOnlyTheBooksOwnFiles()
    {
        Book epub = localBook("a.epub");
        const QString unpacked = test::writeFile(localPath("a/page.html"), "page");
        const Book neighbour = localBook("b.txt");

        // Each name could lead a careless deletion to something else. "a.txt" shares its stem with
        // the unpacked folder but is of a format without one. Without the suffix, "...epub" leaves
        // "..", "..epub" leaves ".", ".epub" leaves nothing, and "b.txt.epub" leaves the name of a
        // neighbouring book.
        for (const char *name : {"a.txt", "...txt", "...epub", "..epub", ".epub", "b.txt.epub"}) {
            localBook(name).deleteAllChapterContents();
            QVERIFY2(!QFile::exists(localPath(name)), name);
            QVERIFY2(QFile::exists(unpacked) && QFile::exists(neighbour.localFilePath()), name);
        }
        // This file lies one level above the local books, and deleting it must not take the
        // unpacked pages below with it.
        localBook("../LocalBook.epub").deleteAllChapterContents();
        QVERIFY(QFile::exists(unpacked));

        epub.deleteAllChapterContents();
        QVERIFY(!QFile::exists(localPath("a.epub")));
        QVERIFY(!QFile::exists(localPath("a")));
        // Deleted files may still be in the Discarded folder until the background work is done, so
        // its contents say nothing before that.
        waitForBackgroundWork();
        QVERIFY(QDir(Home::temporary() + "/Discarded").isEmpty());
    }

    void deletingAnOnlineBookStopsItsDownloads()
    {
        QString stopped;
        BookProviders::shared().deleteAllDownloadingChaptersOfBook = [&](const Book &book) {
            stopped = book.bookId();
        };
        const BookPtr book =
            bookFromJson(R"({"bid": 88, "vs": [{"bid": 88, "oid": 1024, "ext": "txt"}]})");
        const ChapterPtr chapter = book->chapters.value(0);
        const QString path = chapter->chapterFilePath();
        QCOMPARE(path, Home::library() + "/BookContent/Book_88/chapter_1024.txt");
        // The test has not created this folder; it has to exist already once the path has been
        // asked for, so that a download can write there.
        QVERIFY(QFileInfo(path).dir().exists());
        test::writeFile(path, "text");
        QVERIFY(chapter->isDownloaded());

        book->deleteAllChapterContents();
        QCOMPARE(stopped, "88");
        QVERIFY(!chapter->isDownloaded());
        // The book's whole folder goes, not just the chapter's file.
        QVERIFY(!QFileInfo(path).dir().exists());
    }

    void comicIsUnpackedOnceAndAFailureIsNotKept()
    {
        const auto comic = localBook<ComicBook>("c.cbz", "not an archive");
        // Unpacking fails and gives null. The same object has to try again once the file is a
        // proper archive, so the failure must not be remembered.
        QVERIFY(comic.contentOfChapterIndex(0).isNull());

        test::writeFile(comic.localFilePath(), test::zipArchive({{"1.png", "picture"}}));
        QCOMPARE(comic.contentOfChapterIndex(0), localPath("c"));
        QCOMPARE(test::readFile(localPath("c/1.png")), "picture");

        // With the archive gone, an answer can only come from the folder already unpacked. A comic
        // has one folder for all its chapters, so index 5 gives the same path as index 0.
        QFile::remove(comic.localFilePath());
        QCOMPARE(comic.contentOfChapterIndex(5), localPath("c"));
        QVERIFY(ComicBook().contentOfChapterIndex(0).isNull());
    }
};

QL_TEST(BookTest)
#include "BookTest.moc"
