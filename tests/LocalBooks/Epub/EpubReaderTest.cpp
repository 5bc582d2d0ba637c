/*
 * Imports EPUB books, many built in memory, and checks what a reader would see: where pictures and
 * centred lines are drawn, which links a page holds, and at which place a book opens. The layout
 * tests call cutChapter and question the cut chapter directly. The reader tests open the book in a
 * BareReader and compare its place, written as the chapter index, a colon, and then a page index
 * or the word error. The formats have to be registered before an import, which initTestCase does.
 */
#include "EpubFixture.h"
#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Epub/EpubChapterContentManager.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Text/PageLayout.h"
#include "Platform/Core/Home.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Users.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>

using namespace ql;
using namespace ql::test;
using enum TurnDirection;

namespace {

/// Null when the cut does not end.
std::shared_ptr<EpubChapterContentManager> cutChapter(const Book &book, qsizetype index)
{
    // Cutting may finish after the call that starts it, so the state is polled until it reads Cut.
    // The chapter's text is loaded first because the cut works on it.
    auto paginator = std::make_shared<EpubChapterContentManager>();
    paginator->loadContentOfFile(epubChapterPath(book.chapters.value(index)), [](qsizetype) {});
    paginator->genernatePagesForChapterIndexWithBlock(index, {});
    const auto isCut = [&] { return paginator->state() == ChapterContentManager::State::Cut; };
    return waitUntil(isCut) ? paginator : nullptr;
}

/// Sees every event, so it cannot miss a progress view that is gone within one turn of the loop.
struct ProgressWatcher : QObject
{
    // Installed on the application object, this runs before an event reaches its receiver. It has
    // to return false, since true would swallow the event and stall the interface under test.
    bool eventFilter(QObject *, QEvent *) override
    {
        wasShown = wasShown || ViewUtils::isProgressViewShown();
        return false;
    }

    // Stays true once set, because the assignment above takes its old value into the or; closing
    // the progress view does not reset it.
    bool wasShown = false;
};

// The phrase has five characters, so the count is rounded down to a multiple of five: 400 gives 80
// repeats, and 52 would give 50 characters. The bytes are UTF-8 at three to a character, so size()
// is three times the count that the tests reason in.
QByteArray prose(int characters)
{
    return QByteArray("山中无历日").repeated(characters / 5);
}

} // namespace

// Q_OBJECT in a .cpp file needs the moc include at the end of the file, or the class's meta-object
// is not defined when the test links.
class EpubReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        signIn();
        registerLocalBooks();
        showWindow();
    }

    // Five img elements give four pictures, because the one that leads to private.png in the
    // library folder is left out. That file really exists, so its absence shows that the path was
    // not followed, and not merely that nothing was there.
    void fitsAndCentresPicturesOfTheBookAlone()
    {
        writeFile(Home::library() + "/private.png", png({9, 9}));
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        // The setting is shared by the whole process and a failing QVERIFY returns early, so a
        // scope guard puts the language back for the tests that follow.
        const auto restore = qScopeGuard(
            [] { AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese); });
        // The names exercise decoding as well: %73 is the letter s, so %73mall.png has to find
        // small.png, while the first name holds a plain space and Chinese characters.
        const auto book = importEpub(epubOfChapters(
            {"<p><img src='../图 书.png'/></p><p>书<img src='../%73mall.png'/>后"
             "<img src='../../../../private.png'/></p><p><img src='../thin.png'/></p>"
             "<p><img src='../small.png'/></p>"},
            {{"图 书.png", png({1000, 500})},
             {"small.png", png({25, 20})},
             {"thin.png", png({2000, 2})}}));

        const auto paginator = cutChapter(*book, 0);
        QCOMPARE(paginator->contentStr(), book->pureTextContentOfChapterIndex(0));
        // The source is written with 书, so finding 書 shows that the text was converted to
        // Traditional Chinese before it was cut.
        QVERIFY(paginator->contentStr().contains("書"));
        const QList<PlacedPicture> pictures = paginator->imageForPageIndex(0);
        QCOMPARE(pictures.size(), 4);
        // The picture of 1000 by 500 shrinks to a width of 315 and starts at 5, which puts its
        // middle at 5 + 157.5 = 162.5. The last picture is 25 wide and alone in its paragraph;
        // starting at 150, it has the same middle, 150 + 12.5. The second shares its line with
        // text, so it stays near the left.
        QCOMPARE(pictures[0].frame, QRectF(5, 0, 315, 152));
        QVERIFY(pictures[1].frame.left() < 100);
        // Scaled to a width of 315, a picture of 2000 by 2 would be only about 0.3 high, so the
        // height needs a floor of 1 to stay visible.
        QVERIFY(pictures[2].frame.height() >= 1);
        QCOMPARE(pictures[3].frame.left(), 150);
        QVERIFY(paginator->imageForPageIndex(1).isEmpty());
    }

    /// A relative path climbs no higher than the book's own folder, as a URL's path stops at its
    /// root; and none leads out of the book.
    void findsAPictureByAPathThatClimbsPastTheRoot()
    {
        writeFile(Home::library() + "/private.png", png({9, 9}));
        // The chapter lies in Text, one folder below the root, so only the first of the leading
        // ../ steps has anywhere to climb. The first three paths all come down to
        // media/imgs/a.png. The fourth aims at the picture written above, whose size of 9 by 9
        // tells it apart from the book's own 20 by 10.
        const QByteArray chapter = xhtml(
            "<p><img src='../../../../media/imgs/a.png'/></p><p><img src='/media/imgs/a.png'/></p>"
            "<p><img src='../media/./imgs/../imgs/a.png'/></p>"
            "<p><img src='../../../../../../private.png'/></p>");
        const auto book = importEpub(zipArchive(
            {{"META-INF/container.xml", "<container><rootfiles><rootfile full-path='book.opf'/>"
                                        "</rootfiles></container>"},
             {"book.opf", "<package><manifest><item id='n' href='toc.ncx' "
                          "media-type='application/x-dtbncx+xml'/><item id='c' href='Text/1.html'/>"
                          "</manifest><spine><itemref idref='c'/></spine></package>"},
             {"toc.ncx", "<ncx/>"},
             {"Text/1.html", chapter},
             {"media/imgs/a.png", png({20, 10})}}));
        // QVERIFY returns from the test on failure, so a null book is not dereferenced below.
        QVERIFY(book);

        const auto paginator = cutChapter(*book, 0);
        const QList<PlacedPicture> pictures = paginator->imageForPageIndex(0);
        QCOMPARE(pictures.size(), 3);
        for (const PlacedPicture &picture : pictures)
            QCOMPARE(picture.frame.size(), QSizeF(20, 10));
    }

    /// Every way a book centres a paragraph puts each of its lines in the middle of the column as
    /// the page draws it, with no indent; the paragraphs around keep theirs.
    void drawsCentredParagraphsInTheMiddleOfTheColumn()
    {
        // Centring comes from four sources here: a class in a linked stylesheet, a style
        // attribute, a class in the head's own style element, and the old center element. They
        // make paragraphs 1 to 4, between the plain paragraphs 0 and 5.
        const QByteArray head = "<link rel='stylesheet' href='../Styles/book.css'/>"
                                "<style>.inner {text-align: center}</style>";
        const QByteArray body = "<p>" + prose(20)
                                + "</p>"
                                  "<p class='linked'>To Mrs. Saville, England.</p>"
                                  "<h2 style='text-align: center'>Letter 1</h2>"
                                  "<p class='inner'>"
                                + prose(40)
                                + "</p>"
                                  "<center>旧式居中</center>"
                                  "<p>"
                                + prose(20) + "</p>";
        // The chapter itself is passed empty and its page is supplied as Text/1.html among the
        // extra files, which lets the test write its own head.
        const auto book = importEpub(
            epubOfChapters({QByteArray()}, {{"Text/1.html", xhtml(body, head)},
                                            {"Styles/book.css", ".linked {text-align: center}"}}));
        const auto paginator = cutChapter(*book, 0);
        const AttributedText page = paginator->attributeContentStrForPageIndex(0);
        const PageLayout layout(page);
        const qreal width = page.style.box.width();
        // A plain paragraph is indented by two characters, each as wide as the font's pixel size.
        const qreal indent = 2 * page.style.font.pixelSize();
        const QString &text = page.chapter.text;
        // The whole chapter has to fit on this one page, or the loop below would miss the
        // paragraphs that ran over.
        QCOMPARE(page.range.end(), text.size());

        QSet<qsizetype> paragraphsSeen;
        for (const PlacedLine &line : layout.lines()) {
            const Piece &first = line.pieces.front();
            const Piece &last = line.pieces.back();
            const qreal left = first.x;
            // The gap right of the last piece: the column's width less where that piece starts and
            // how far it advances. A centred line has equal gaps on both sides.
            const qreal right = width - last.x - last.measure.advance;
            // Paragraphs are parted by newlines, so the number of newlines before a line is the
            // index of its paragraph.
            const qsizetype paragraph = text.first(first.range.location).count(u'\n');
            const bool beginsParagraph =
                line.range.location == 0 || text.first(line.range.location).endsWith(u'\n');
            paragraphsSeen.insert(paragraph);
            const QByteArray shown = text.mid(line.range.location, line.range.length).toUtf8();
            // Only the first line of a plain paragraph carries the indent, so its later lines pass
            // unchecked. Centred lines may be off by less than a pixel, and the bound of half the
            // width rejects a line with no visible extent, whose gaps would also be equal.
            if (paragraph == 0 || paragraph == 5)
                QVERIFY2(!beginsParagraph || qFuzzyCompare(left, indent), shown);
            else
                QVERIFY2(qAbs(left - right) < 1 && left < width / 2, shown);
        }
        // Guards against a loop that passes because a paragraph produced no line at all.
        QCOMPARE(paragraphsSeen.size(), 6);
    }

    // Link ranges are counted from the start of their own page. The first page holds one character
    // before the link, hence the start of 1 and the length less 1. If that page held 301
    // characters, onFirst would be 300 and rest 100, so the second page would list ranges starting
    // at 0 and at 101. Position 100 is 注, whose link is not expected in the list.
    void keepsTheTargetOfALinkThatRunsOverTwoPages()
    {
        const auto book =
            importEpub(epubOfChapters({"<a href='2.html#top'>" + prose(400)
                                       + "</a><a href='2.html#n1'>注</a><a href='3.html'>末</a>"}));
        const auto paginator = cutChapter(*book, 0);
        QCOMPARE(paginator->totalPage(), 2);
        const qsizetype onFirst = paginator->bookRangeWithPage(0).length - 1;
        const qsizetype rest = 400 - onFirst;
        QCOMPARE(paginator->hyperlinkDictForPageAtIndex(0),
                 (QList<TextLink>{{{1, onFirst}, "2."}}));
        QCOMPARE(paginator->hyperlinkDictForPageAtIndex(1),
                 (QList<TextLink>{{{0, rest}, "2."}, {{rest + 1, 1}, "3.html"}}));
    }

    // A blank chapter, a missing one and one whose only picture is lost each show an error page,
    // and turning stops at each of them instead of skipping ahead. A chapter with just a picture
    // counts as readable and gives 图像 as its text.
    void turnsAndJumpsPastBlankAndMissingChapters()
    {
        const BookPtr book =
            importBook("gaps.epub", epubOfChapters({" ", "<img src='../p.png'/>", QByteArray(),
                                                    "<img src='lost.png'/>", "<h1>尾声</h1>"},
                                                   {{"p.png", png({40, 40})}}));
        BareReader &reader = BareReader::open(book);
        QCOMPARE(reader.place(), "0:error");
        QCOMPARE(reader.turn(Forward), "1:0");
        QCOMPARE(reader.controller->rcPageContent(), "图像");
        QCOMPARE(reader.turn(Forward), "2:error");
        QCOMPARE(reader.turn(Forward), "3:error");
        QCOMPARE(reader.turn(Backward), "2:error");

        reader.controller->rcJumpToChapterIndexCompletionBlock(4, {});
        QCOMPARE(reader.place(), "4:0");
        QCOMPARE(reader.controller->rcPageContent(), "尾声");
        QCOMPARE(reader.page().pageLabel(), "1/1");
    }

    // The downloaded book starts as a single chapter whose file is the whole archive. That file
    // has to be written before parsing, and the reading place is set afterwards, since index 1
    // means a chapter inside the archive.
    void reopensADownloadedBookAtItsCharacterBehindAProgressView()
    {
        auto book = std::make_shared<LNEpubBook>();
        auto whole = std::make_shared<Chapter>();
        whole->bid = whole->oid = 8;
        whole->ext = "epub";
        book->chapters = QList<ChapterPtr>{whole};
        writeFile(whole->chapterFilePath(), epubOfChapters({"序", prose(50'000)}));
        QVERIFY(LNEpubManager().parserOnlineEpubBookWithBook(*book));
        book->readingChapterIndex = 1;
        book->setReadingSubIndex(30'000);

        ProgressWatcher progress;
        // Installed before the book opens, so that a progress view shown during opening is
        // noticed.
        qApp->installEventFilter(&progress);
        BareReader &reader = BareReader::open(book);
        // Checked first, while the chapter is still being prepared; the place and range below are
        // those of the finished page.
        QCOMPARE(reader.page().pageType, BookPageType::Placeholder);
        QVERIFY(reader.place().startsWith("1:"));
        QVERIFY(reader.controller->rcRangeOfThisPageInChapter().contains(30'000));
        // Both checks are needed: the view must have appeared at some moment and must be gone by
        // now.
        QVERIFY(!ViewUtils::isProgressViewShown());
        QVERIFY(progress.wasShown);
    }

    /// A place kept as a share of the chapter, as records from before characters were kept.
    void opensAtAShareOfTheReadingChapter()
    {
        const BookPtr book = importBook("share.epub", epubOfChapters({"序", prose(10'000)}));
        book->readingChapterIndex = 1;
        book->readingPercent = 0.5;
        // With no character kept, the share decides: half of 10,000 characters is character 5,000,
        // which the opened page has to contain.
        book->setReadingSubIndex(std::nullopt);
        BareReader &reader = BareReader::open(book);
        QVERIFY(reader.place().startsWith("1:"));
        QVERIFY(reader.controller->rcRangeOfThisPageInChapter().contains(5'000));
    }

    void showsEveryChapterOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        for (const QFileInfo &file : QDir(corpusPath("epub")).entryInfoList(QDir::Files)) {
            const BookPtr book = importBook(file.fileName(), readFile(file.filePath()));
            BareReader &reader = BareReader::open(book);
            // A page that only a link leads to may be broken, as one book's cover is.
            for (qsizetype index = 0; index < book->listedChapterCount(); ++index) {
                reader.controller->rcJumpToChapterIndexCompletionBlock(index, {});
                QCOMPARE(reader.place(), QString("%1:0").arg(index));
                // Painting comes before the wait so that the page has asked for its pictures, and
                // the screenshot comes after it so that they are drawn.
                reader.page().repaint();
                QVERIFY(
                    waitUntil([&] { return !reader.page().displayView()->isLoadingPictures(); }));
                if (index < 3)
                    screenshot(QString("epub-%1-%2").arg(file.baseName()).arg(index));
            }
        }
    }

    // Damage is judged by what can still be read: a book without its mimetype opens normally, one
    // with a badly encoded name opens on an error page, and an archive without its end header
    // gives no book but a message.
    void givesABookOrAMessageForEachMalformedFile()
    {
        QL_REQUIRE_CORPUS();
        const auto imported = [](const QString &name) {
            return importBook(name, readFile(corpusPath("malformed/" + name)));
        };
        QCOMPARE(BareReader::open(imported("no-mimetype.epub")).place(), "0:0");
        QCOMPARE(BareReader::open(imported("name-not-utf8.epub")).place(), "0:error");
        screenshot("epub-missing-chapter");

        // Created before the import, so that it is already listening when the message appears.
        const ToastLog toasts;
        QVERIFY(!imported("no-end-header.epub"));
        QVERIFY(toasts.waitFor("不支持的epub格式"));
    }
};

QL_TEST(EpubReaderTest)
#include "EpubReaderTest.moc"
