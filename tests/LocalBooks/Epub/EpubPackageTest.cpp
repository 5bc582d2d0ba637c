/*
 * Imports small EPUBs built by the fixture and checks what the book then offers: chapter order,
 * titles, cover, text and link lookup. The archives deviate on purpose, in letter case, percent
 * encoding, missing files and paths that lead out of the book, so the checks show what the import
 * tolerates and what it refuses. One test parses a downloaded book in place instead, and the last
 * reads real books from the corpus when it is present.
 */
#include "EpubFixture.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Record/Codec.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "LocalBooks/Registration.h"
#include "Platform/Core/Home.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QScopeGuard>

using namespace ql;
using namespace ql::test;

namespace {

const QByteArray ncxItem =
    "<item id='n' href='nav/book.ncx' media-type='application/x-dtbncx+xml'/>";
// Neither href matches its file literally: the first is percent-encoded, and the second differs
// from Text/b.html in case.
const QByteArray twoItems =
    "<item id='a' href='Text/ch%201.htm'/><item id='b' href='text/B.html'/>";
const QByteArray twoReferences = "<itemref idref='a'/><itemref idref='b' linear='No'/>";
const QList<ArchiveMember> twoFiles = {{"Text/ch 1.htm", xhtml("甲")},
                                       {"Text/b.html", xhtml("乙")}};

// The source counts from the folder of the NCX, not from OEBPS, hence the ../ in the rows below.
QByteArray navPoint(const QByteArray &label, const QByteArray &source, const QByteArray &inner = {})
{
    return "<navPoint><navLabel><text>" + label + "</text></navLabel><content src='" + source
           + "'/>" + inner + "</navPoint>";
}

QStringList titlesOf(const Book &book)
{
    QStringList titles;
    for (const ChapterPtr &chapter : book.chapters)
        titles.append(chapter->vn);
    return titles;
}

} // namespace

class EpubPackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerLocalBooks(); }

    // Each row adds one contents file to the same two chapters. The titles are in chapter order,
    // empty where the contents give none.
    void readsSpineAndTitles_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("titles");

        // Three entries lead to the first chapter, and the first one at the top level wins.
        // Fragments are ignored, and %20 and a plain space name the same file.
        QTest::newRow("first top-level entry of an NCX of any name")
            << ncxItem << QByteArray("nav/book.ncx")
            << "<ncx><navMap>"
                   + navPoint("一", "../Text/ch%201.htm#s1", navPoint("内", "../Text/ch 1.htm"))
                   + navPoint("又一", "../Text/ch 1.htm#s2") + "</navMap></ncx>"
            << QStringList{"一", ""};
        // Manuals and converted books put every chapter below one root entry.
        QTest::newRow("nested entries for files that the top level leaves untitled")
            << ncxItem << QByteArray("nav/book.ncx")
            << "<ncx><navMap>"
                   + navPoint("书", "../Text/ch%201.htm",
                              navPoint("一节", "../Text/ch 1.htm#s1")
                                  + navPoint("二", "../Text/b.html#top",
                                             navPoint("二之一", "../Text/b.html")))
                   + "</navMap></ncx>"
            << QStringList{"书", "二"};
        // The title is the text of the whole line around the link, "二、乙", not just the link's own.
        QTest::newRow("contents page")
            << QByteArray("<item id='TOC' href='Text/t.html' media-type='application/xhtml+xml'/>")
            << QByteArray("Text/t.html") << xhtml("<div>二、<a href='../Text/b.html'>乙</a></div>")
            << QStringList{"", "二、乙"};
        // The landmarks come first and link to the same file, so reading them would give the title
        // 始.
        QTest::newRow("navigation document")
            << QByteArray("<item id='x' href='x.html' properties='nav' "
                          "media-type='application/xhtml+xml'/>")
            << QByteArray("x.html")
            << xhtml(
                   "<nav epub:type='landmarks'><ol><li><a href='Text/b.html'>始</a></li></ol></nav>"
                   "<nav epub:type='toc'><ol><li><a href='Text/b.html'>乙</a></li></ol></nav>")
            << QStringList{"", "乙"};
    }

    void readsSpineAndTitles()
    {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, titles);
        // The second chapter now stands in the spine twice, before and after the first, and both
        // times as not linear. It is expected once, after the first.
        const QByteArray spine = "<itemref idref='b' linear='no'/>" + twoReferences;
        // The file name holds a literal %25. Decoding the path as if it were a URL would make it
        // "100%" and miss the book's files.
        const auto imported = importEpub(
            epubArchive(twoItems + item, spine, twoFiles + QList<ArchiveMember>{{name, contents}}),
            "100%25.epub");
        QVERIFY(imported);

        // The checks below run on a copy that went through the archive, so they also prove that
        // titles and chapter paths survive being stored.
        const BookPtr book = unarchive<BookPtr>(archive(BookPtr(imported))).value();
        QCOMPARE(book->bookName, "山居");
        QCOMPARE(titlesOf(*book), titles);
        QCOMPARE(book->pureTextContentOfChapterIndex(0), "\t甲");
        QCOMPARE(book->pureTextContentOfChapterIndex(1), "\t乙");
        // An index just past the last chapter gives null rather than failing.
        QVERIFY(book->contentOfChapterIndex(2).isNull());
    }

    void choosesTheCover_data()
    {
        QTest::addColumn<QByteArrayList>("pictures");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("cover");
        // The id merely contains "cover", which is enough for the item to count as declared.
        const QByteArray declared = "<item id='my-cover' href='d.png'/>";

        // A file named exactly cover, in any case, goes before both a name that only contains the
        // word and the declared item.
        QTest::newRow("named") << QByteArrayList{"Images/a_cover2.png", "Images/Cover.PNG", "d.png"}
                               << declared << "Images/Cover.PNG";
        QTest::newRow("declared") << QByteArrayList{"images/front.png", "d.png"} << declared
                                  << "d.png";
        // The declared d.png is not in the archive here, so the choice falls to the one picture
        // that is.
        QTest::newRow("only picture")
            << QByteArrayList{"images/front.png"} << declared << "images/front.png";
        QTest::newRow("metadata") << QByteArrayList{"m.png"}
                                  << QByteArray("<item id='m' href='m.png'/>") << "m.png";
        // An item called cover that is no picture must not be taken.
        QTest::newRow("no picture")
            << QByteArrayList() << QByteArray("<item id='cover' href='nav/book.ncx'/>") << "";
    }

    void choosesTheCover()
    {
        QFETCH(QByteArrayList, pictures);
        QFETCH(QByteArray, item);
        QFETCH(QString, cover);
        QList<ArchiveMember> files = {{"nav/book.ncx", "<ncx/>"}};
        for (const QByteArray &name : pictures)
            files.append({name, png({2, 2})});
        // No chapter file is packed, yet the import succeeds: missing chapters do not make a book
        // invalid, unlike a missing NCX.
        const auto book = importEpub(epubArchive(ncxItem + twoItems + item, twoReferences, files,
                                                 "<meta name='cover' content='m'/>"));
        QCOMPARE(book->localFileCoverImagePath().section("/OEBPS/", 1), cover);
    }

    void refusesWhatIsNoBookAndLeavesNoFolder()
    {
        const QList<ArchiveMember> ncx = {{"nav/book.ncx", "<ncx/>"}};
        // In order: no zip at all, a zip without a container, a manifest without an NCX, an NCX
        // that is listed but not packed, and an empty spine.
        for (const QByteArray &bytes : {QByteArray("not a zip"), zipArchive({{"a.txt", "a"}}),
                                        epubArchive(twoItems, twoReferences, twoFiles),
                                        epubArchive(ncxItem + twoItems, twoReferences, twoFiles),
                                        epubArchive(ncxItem, "", ncx)}) {
            QVERIFY(!importEpub(bytes, "bad.epub"));
            // The folder of an unpacked book is named after its file without the suffix, so a
            // failed import has to remove "bad" again.
            QVERIFY(!QFile::exists(FileDefine::quillaneLocalBookDirectory() + "/bad"));
        }
    }

    void readsNothingOutsideTheBook()
    {
        const QByteArray secret = writeFile(Home::library() + "/secret.html", xhtml("密")).toUtf8();
        const QByteArray entity = "<!DOCTYPE html [<!ENTITY e SYSTEM 'file://" + secret
                                  + "'>]><html><body>前&e;后</body></html>";
        QByteArray manifest = ncxItem;
        QByteArray spine = "<itemref idref='unlisted'/>";
        // Tries to leave the book by a relative path, the same percent-encoded, an absolute path
        // and a file URL. The last page lies inside the book but pulls the outer file in through
        // an external entity.
        for (const QByteArray &href :
             QByteArrayList{"../../../secret.html", "%2e%2e%2f..%2F..%2Fsecret.html", secret,
                            "file://" + secret, "entity.html"}) {
            manifest += "<item id='" + href + "' href='" + href + "'/>";
            spine += "<itemref idref='" + href + "'/>";
        }
        const auto book = importEpub(
            epubArchive(manifest, spine, {{"nav/book.ncx", "<ncx/>"}, {"entity.html", entity}}));

        // The unlisted reference and the five hrefs each keep their place as a chapter. The first
        // five have no content to give; the sixth shows its own text with the entity left out.
        QCOMPARE(book->chapters.size(), 6);
        for (int index = 0; index < 5; ++index)
            QVERIFY(book->contentOfChapterIndex(index).isNull());
        QCOMPARE(book->pureTextContentOfChapterIndex(5), "\t前后");
    }

    void convertsLongTextButNoAttribute()
    {
        // One run of 75,000 bytes, followed by the same character as a numeric reference, which
        // makes 25,001 in the text.
        const QByteArray text = QByteArray("书").repeated(25'000);
        const auto book = importEpub(epubOfChapters({"<img src='图书.png'/>" + text + "&#x4E66;"}));
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        // The setting is shared by the whole process, so without this the later tests would read
        // their chapters in traditional characters, even after a failed check.
        const auto restore = qScopeGuard(
            [] { AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese); });

        // The language changed after the import, so conversion happens on reading. The picture's
        // file name must stay as it is, or the picture would no longer be found.
        QVERIFY(book->contentOfChapterIndex(0).contains("<img src='图书.png'/>書書"));
        QCOMPARE(book->pureTextContentOfChapterIndex(0).count(u'書'), 25'001);
    }

    void findsTheChapterOfALink()
    {
        const auto book = importEpub(epubOfChapters(QList<QByteArray>(11, "文")));
        // Reversed, 1.html is at index 10 and 11.html at 0. Taking the index from the number in
        // the name, or matching just the end of the name, would give 0.
        std::ranges::reverse(book->chapters.items());
        for (const char *link : {"1.html", "../Text/1.html", "1.", "%31.html"})
            QCOMPARE(book->chapterIndexForLink(link), 10);
        // A bare "1" does not match, though "1." does: the dot is what ends the name.
        for (const char *link : {"", "#top", "1", "12.html", "Text/"})
            QVERIFY(!book->chapterIndexForLink(link));
    }

    void replacesOnlyTheChaptersOfADownloadedBook()
    {
        LNEpubBook book;
        book.bookName = "店里的名字";
        auto whole = std::make_shared<Chapter>();
        // These ids decide the folder that the last check expects, Book_7/chapter_7.
        whole->bid = whole->oid = 7;
        whole->ext = "epub";
        book.chapters = QList<ChapterPtr>{whole};

        // A file that cannot be parsed must leave the single whole-book chapter in place.
        writeFile(whole->chapterFilePath(), "cut short");
        QVERIFY(!LNEpubManager::defaultManager().parserOnlineEpubBookWithBook(book));
        QCOMPARE(book.chapters.value(0), whole);

        // The same path now holds a real EPUB. Its chapters replace the whole-book one, but its
        // title, 山居, must not replace the shop's name.
        writeFile(whole->chapterFilePath(), epubOfChapters({"甲", "乙"}));
        QVERIFY(LNEpubManager::defaultManager().parserOnlineEpubBookWithBook(book));
        QCOMPARE(book.bookName, "店里的名字");
        QCOMPARE(book.pureTextContentOfChapterIndex(1), "\t乙");
        QVERIFY(epubChapterPath(book.chapters.value(1)).contains("/Book_7/chapter_7/OEBPS/"));
    }

    void readsTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        // File, expected title and expected number of listed chapters.
        const QList<std::tuple<QString, QString, qsizetype>> expected = {
            {"luxun-fen", "坟", 27},
            {"debmake-zh-cn", "Debian 维护者指南", 12},
            {"sherlock", "The Adventures of Sherlock Holmes", 15},
            {"childrens-literature", "Children's Literature", 3},
            {"wasteland", "The Waste Land", 1}};
        for (const auto &[file, name, chapterCount] : expected) {
            const auto book = importEpub(readFile(corpusPath("epub/" + file + ".epub")));
            QVERIFY2(book, qPrintable(file));
            QCOMPARE(book->bookName, name);
            QCOMPARE(book->listedChapterCount(), chapterCount);
            // Only chapters within the listed count have to hold text.
            for (qsizetype index = 0; index < chapterCount; ++index)
                QVERIFY(!book->pureTextContentOfChapterIndex(index).isEmpty());
        }
    }
};

QL_TEST(EpubPackageTest)
#include "EpubPackageTest.moc"
