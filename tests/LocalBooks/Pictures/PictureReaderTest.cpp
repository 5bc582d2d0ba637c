/*
 * Opens PDFs and comics in a BareReader, turns their pages and checks where the reader stands. A
 * place reads "chapter:page", both counted from 0, or "chapter:error" where nothing can be shown.
 * Turning or jumping also moves the position stored in the book, which is where a later reader
 * opens it. Pictures differ in width and PDF pages in colour, so the tests can tell which page is
 * really on view.
 */
#include "Foundation/Books/ComicBook.h"
#include "LocalBooks/Epub/EpubFixture.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "PageEngine/Pages/ScaledBookPageVC.h"
#include "Support/Files.h"
#include "Support/Pdf.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;
using enum TurnDirection;

namespace {

// The cast is to a reference, so a page of another type throws instead of giving a null pointer to
// check.
const ScaledBookPageVC &shownPage(const BareReader &reader)
{
    return dynamic_cast<const ScaledBookPageVC &>(reader.page());
}

/// The pictures are 1, 2, 3… pixels wide in the order given, and stored in reverse.
QByteArray comicArchive(const QByteArrayList &names, QList<ArchiveMember> others = {})
{
    // Each picture goes in front of those before it: for two names and one other member the
    // archive holds the second, the first, then the other. A reader that kept the stored order
    // would show the widths backwards.
    for (int index = 0; index < names.size(); ++index)
        others.prepend(ArchiveMember{names[index], png({index + 1, 8})});
    return zipArchive(others);
}

} // namespace

class PictureReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        signIn();
        registerLocalBooks();
    }

    void readsAPdfFromItsSavedPage()
    {
        const BookPtr book =
            importBook("四页.pdf", readFile(writePdf(scratchPath("a.pdf"), {200, 200}, 4)));
        // Page 10 does not exist in a PDF of four pages, so the reader opens at the last one,
        // index 3.
        book->setReadingSubIndex(10);
        book->bookMarks = {std::make_shared<BookMark>()};
        book->bookMarks[0]->subIndex = 2;

        BareReader &reader = BareReader::open(book);
        // Asked before place(): directly after opening, the controller does not report a page yet.
        QVERIFY(!reader.controller->rcSubIndex());
        QCOMPARE(reader.place(), "0:3");
        QCOMPARE(reader.controller->rcTotalPage(), 4);
        QVERIFY(reader.controller->rcBookMarksInThisPage().isEmpty());
        // On the last page a further turn changes nothing, just as a backward turn on the first
        // page does below.
        QCOMPARE(reader.turn(Forward), "0:3");
        QCOMPARE(reader.turn(Backward), "0:2");
        QCOMPARE(reader.grab().toImage().pixelColor(150, 300), pdfPageColor(2));
        QCOMPARE(reader.controller->rcSubIndex(), 2);
        // The bookmark lies on page 2, so it is reported here and was not on page 3 above.
        QCOMPARE(reader.controller->rcBookMarksInThisPage(), book->bookMarks);

        reader.controller->rcJumpToSubIndexInChapterChapterIndexCompletionBlock(0, 0, {});
        QCOMPARE(reader.turn(Backward), "0:0");
        QCOMPARE(book->readingSubIndex(), 0);
    }

    void showsAComicsPicturesInNaturalOrder()
    {
        // Plain byte order would put 第10话 before 第2话, 10.PNG before 2.png, and 2-1.png before
        // 2.png, since a hyphen sorts before a dot. Numbers are to be compared by value instead.
        const QByteArrayList pages = {"书/第2话/2.png", "书/第2话/2-1.png", "书/第2话/10.PNG",
                                      "书/第10话/1.jpg"};
        // With a width of 99, a stray picture taken for a page would fail the comparison of
        // widths, which run from 1 to 4.
        const QByteArray stray = png({99, 8});
        const BookPtr book = importBook("a.cbz", comicArchive(pages, {{"__MACOSX/书/1.png", stray},
                                                                      {"书/._1.png", stray},
                                                                      {"ComicInfo.xml", "<a/>"}}));
        BareReader &reader = BareReader::open(book);
        QCOMPARE(reader.place(), "0:0");
        // The comic is a single chapter, and the index passed makes no difference to the count.
        QCOMPARE(reader.controller->rcTotalPageOfChapterIndex(7), 4);
        for (int width = 1; width <= 4; ++width) {
            QCOMPARE(shownPage(reader).comicImage.width(), width);
            reader.turn(Forward);
        }
        // The loop turns once more after the last picture, which leaves the reader there. The
        // label counts from 1, while the reading position counts from 0.
        QCOMPARE(reader.page().pageLabel(), "4/4");
        QCOMPARE(book->readingSubIndex(), 3);

        book->setReadingSubIndex(50);
        QCOMPARE(BareReader::open(book).place(), "0:3");
    }

    void turnsThroughTheChaptersOfADownloadedComic()
    {
        auto book = std::make_shared<ComicBook>();
        for (const QByteArray &archive :
             {comicArchive({"1.png", "2.png"}), QByteArray("cut short"), comicArchive({"1.png"})}) {
            auto chapter = std::make_shared<Chapter>();
            chapter->bid = 9;
            // Read before the chapter is appended, so the ids are 1, 2 and 3.
            chapter->oid = book->chapters.size() + 1;
            chapter->ext = "cbz";
            writeFile(chapter->chapterFilePath(), archive);
            book->chapters.items().append(chapter);
        }
        book->readingChapterIndex = 2;
        book->setReadingSubIndex(0);

        BareReader &reader = BareReader::open(book);
        QCOMPARE(reader.place(), "2:0");
        QCOMPARE(reader.turn(Forward), "2:0");
        // The chapter that cannot be read still has a page of its own, and the reader can be
        // turned through it both ways.
        QCOMPARE(reader.turn(Backward), "1:error");
        // Going back enters a chapter at its last page, here the second of two.
        QCOMPARE(reader.turn(Backward), "0:1");
        QCOMPARE(reader.page().pageLabel(), "2/2");
        QCOMPARE(reader.turn(Forward), "1:error");

        reader.controller->rcJumpToChapterIndexCompletionBlock(5, {});
        // Chapter 5 does not exist among the three, and the jump ends at the beginning of the
        // book.
        QCOMPARE(reader.place(), "0:0");
    }

    void saysWhenThereIsNothingToShow()
    {
        // These files are accepted by the import and fail when opened: two that break off, an
        // archive without pictures, and one whose picture is only a letter.
        for (const ArchiveMember &file :
             QList<ArchiveMember>{{"cut.pdf", "%PDF-1.4\n"},
                                  {"cut.cbz", "PK"},
                                  {"text.cbz", zipArchive({{"a.txt", "a"}})},
                                  {"damaged.cbz", zipArchive({{"a.png", "a"}})}}) {
            BareReader &reader = BareReader::open(importBook(file.name, file.content));
            QCOMPARE(reader.place(), "0:error");
            QCOMPARE(shownPage(reader).message, "格式错误");
            QVERIFY(!reader.controller->rcSubIndex());
            QCOMPARE(reader.turn(Forward), "0:error");
        }
        screenshot("comic-error");
    }

    void showsTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        const QList<std::pair<QString, qsizetype>> files = {{"pdf/debmake-zh-cn.pdf", 142},
                                                            {"comic/bobby-pages-0-1.cbz", 2},
                                                            {"malformed/page-tree-loop.pdf", 2}};
        for (const auto &[path, pageCount] : files) {
            // The first part of the path is the folder in the corpus. It is cut off for the book's
            // file name and used alone to name the screenshots.
            const BookPtr book = importBook(path.section('/', 1), readFile(corpusPath(path)));
            BareReader &reader = BareReader::open(book);
            QCOMPARE(reader.place(), "0:0");
            screenshot(path.section('/', 0, 0) + "-first-page");
            // The second page of the malformed file cannot be shown, yet it is still counted in
            // the total below.
            QCOMPARE(reader.turn(Forward), path.startsWith("malformed") ? "0:error" : "0:1");
            screenshot(path.section('/', 0, 0) + "-second-page");
            QCOMPARE(reader.controller->rcTotalPage(), pageCount);
        }
    }
};

QL_TEST(PictureReaderTest)
#include "PictureReaderTest.moc"
