#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "Platform/Application/LifeCycle.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"
#include "Support/Web.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

QLCHMReaderController &chmOf(BareReader &reader)
{
    return dynamic_cast<QLCHMReaderController &>(*reader.controller);
}

/// Waits for the page that shows the heading, and answers the path that it keeps as the position.
QString shownPath(BareReader &reader, const QString &heading)
{
    if (!waitForPageText(heading))
        return "not shown: " + heading;
    return chmOf(reader).chmWeb()->bookReaderPath();
}

/// The fixture with the directory entry of /1.htm damaged as downloads often are: its name's
/// length reads as a number far too large, which throws off the reading of every entry after it.
/// The corpus's manual with every entry of its directory's index pointing back at the index itself,
/// a loop that a lookup through the index would follow for ever.
QByteArray withLoopInIndex(QByteArray bytes)
{
    constexpr qsizetype indexChunk = 120 + 0x54 + 4 * 0x1000;
    constexpr char ownNumber = 4;
    qsizetype at = indexChunk + 8;
    for (int entry = 0; entry < 4; ++entry) {
        at += 1 + bytes[at];
        bytes[at++] = ownNumber;
    }
    return bytes;
}

QByteArray withDamagedDirectory()
{
    QByteArray bytes = readFile(fixturePath("pages.chm"));
    const qsizetype name = bytes.indexOf("\x06/1.htm");
    bytes[name] = char(0x86);
    return bytes;
}

} // namespace

class ChmReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        signIn();
        registerLocalBooks();
    }

    void followsTheContentsAndReopensWhereItWasLeft()
    {
        const BookPtr book = importBook("pages.chm", readFile(fixturePath("pages.chm")));
        QCOMPARE(book->bookName, "小径");
        {
            BareReader &reader = BareReader::open(book);
            QLCHMReaderController &chm = chmOf(reader);
            QCOMPARE(shownPath(reader, "欢迎"), "index.htm");
            const CHMDocumentPtr document = CHMDocument::CurrentDocument();
            QVERIFY(waitUntil([&] { return document->tocIsReady(); }));
            QVERIFY(document->content("index.htm"));
            QCOMPARE(document->content("////index.htm"), document->content("/index.htm"));
            QVERIFY(!document->content("/1.ht"));
            QCOMPARE(chm.chmWeb()->currentItem(), nullptr);

            // Off the contents, next goes to the second page listed; each page comes once.
            chm.goNextPage();
            QCOMPARE(shownPath(reader, "第一页续"), "1.html");
            chm.goPrevPage();
            QCOMPARE(shownPath(reader, "第一页"), "1.htm");
            chm.goNextPage();
            QCOMPARE(shownPath(reader, "第一页续"), "1.html");
            chm.goNextPage();
            QCOMPARE(shownPath(reader, "第二页"), "第二页.htm");
            QVERIFY(clickPageText("下一页"));
            QCOMPARE(shownPath(reader, "末页"), "a page.htm");
            chm.goNextPage();
            QVERIFY(waitForPageText("末页"));
            QCOMPARE(chm.chmWeb()->currentItem()->name(), "末页");
            chm.goPrevPage();
            QCOMPARE(shownPath(reader, "第二页"), "第二页.htm");
            screenshot("chm-page");

            NotificationCenter::post(kApplicationWillResignActiveNotification);
            QCOMPARE(book->bookReadPath, "第二页.htm");
            chm.goHomePage();
            QCOMPARE(shownPath(reader, "欢迎"), "index.htm");
            QCOMPARE(reader.controller->rcChapterName(), "小径");
            QCOMPARE(reader.controller->rcTotalPage(), 1);
        }
        auto missing = std::make_shared<Book>();
        missing->localBookType = LocalBookType::Chm;
        BareReader::open(missing);
        QCOMPARE(book->bookReadPath, "index.htm");

        book->bookReadPath = "第二页.htm";
        BareReader &again = BareReader::open(book);
        QCOMPARE(shownPath(again, "第二页"), "第二页.htm");
    }

    void turnsPastPagesThatCannotBeRead()
    {
        const BookPtr book = importBook("damaged.chm", withDamagedDirectory());
        BareReader &reader = BareReader::open(book);
        QLCHMReaderController &chm = chmOf(reader);
        CHMWebVC &page = *chm.chmWeb();
        QCOMPARE(shownPath(reader, "欢迎"), "index.htm");

        // The entries of /1.htm and /1.html are lost with the damage, the others are not.
        chm.goNextPage();
        QVERIFY(waitUntil([&] { return page.isShowingPageError(); }));
        QVERIFY(!page.webView().isVisibleTo(&page));
        screenshot("chm-unreadable-page");
        chm.goNextPage();
        QCOMPARE(shownPath(reader, "第二页"), "第二页.htm");
        QVERIFY(!page.isShowingPageError());
        chm.goPrevPage();
        QVERIFY(waitUntil([&] { return page.isShowingPageError() && page.hasSettled(); }));
        QCOMPARE(page.currentItem()->path(), "1.html");
        chm.goPrevPage();
        QVERIFY(waitUntil([&] { return page.currentItem()->path() == "1.htm"; }));
        QVERIFY(page.isShowingPageError());
        QCOMPARE(page.bookReaderPath(), "第二页.htm");

        // A link to a lost page leads to the error view too, and next goes on from that page.
        chm.goHomePage();
        QVERIFY(waitForPageText("欢迎"));
        QVERIFY(clickPageText("下一页"));
        QVERIFY(waitUntil([&] { return page.isShowingPageError() && page.hasSettled(); }));
        QCOMPARE(page.currentItem()->path(), "1.htm");
        chm.goNextPage();
        QVERIFY(waitUntil([&] { return page.currentItem()->path() == "1.html"; }));
    }

    /// Pages of random bytes, of zeros, and of markup whose one picture is lost show the error view
    /// in the order of the contents; a page of a picture alone shows, and so does a heading longer
    /// than the line, wrapped.
    void showsTheErrorViewForPagesThatShowNothing()
    {
        const BookPtr book = importBook("杂页.chm", readFile(fixturePath("mixed-pages.chm")));
        BareReader &reader = BareReader::open(book);
        QLCHMReaderController &chm = chmOf(reader);
        CHMWebVC &page = *chm.chmWeb();
        QCOMPARE(shownPath(reader, "第一页的文字"), "index.htm");
        const std::pair<QString, bool> pages[] = {{"garbage.htm", false},
                                                  {"zeros.htm", false},
                                                  {"blank.htm", false},
                                                  {"picture.htm", true},
                                                  {"heading.htm", true}};
        for (const auto &[path, shows] : pages) {
            chm.goNextPage();
            QVERIFY2(waitUntil([&] {
                         return page.hasSettled() && page.currentItem()
                                && page.currentItem()->path() == path;
                     }),
                     qPrintable(path));
            QVERIFY2(page.isShowingPageError() == !shows, qPrintable(path));
            QCOMPARE(page.webView().isVisibleTo(&page), shows);
        }
        QCOMPARE(page.bookReaderPath(), "heading.htm");
        QVERIFY(waitForPageText("末页的文字"));
        const QVariant overhang =
            evaluateInPage("(h => h.scrollWidth - h.clientWidth)(document.querySelector('h1'))");
        QVERIFY2(overhang.toDouble() <= 0, qPrintable(overhang.toString()));
        screenshot("chm-long-heading");

        // Back past the pages that show nothing, to the picture and the first page.
        chm.goPrevPage();
        QVERIFY(
            waitUntil([&] { return page.hasSettled() && page.bookReaderPath() == "picture.htm"; }));
        QVERIFY(!page.isShowingPageError());
    }

    void readsPagesInGbkWhenTheFileNamesNoCodePage()
    {
        const BookPtr book = importBook("unlabelled.chm", readFile(fixturePath("unlabelled.chm")));
        BareReader::open(book);
        QVERIFY(waitForPageText("无标注的简体页"));
    }

    /// A file with no page that can be read is refused as it comes; one damaged later says so.
    void saysWhenAFileHasNoPageToShow()
    {
        QVERIFY(!importBook("broken.chm", "ITSF but nothing more"));
        const BookPtr book = importBook("broken.chm", readFile(fixturePath("pages.chm")));
        QVERIFY(book);
        writeFile(book->localFilePath(), "ITSF but nothing more");
        BareReader &reader = BareReader::open(book);
        QVERIFY(waitUntil([&] { return chmOf(reader).chmWeb()->message() == "格式错误"; }));
    }

    void showsTheCorpus_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loopsInIndex");
        QTest::addColumn<bool>("isBook");
        QTest::newRow("putty") << "chm/putty.chm"
                               << "PuTTY User Manual" << false << true;
        QTest::newRow("putty, its index in a loop") << "chm/putty.chm"
                                                    << "PuTTY User Manual" << true << true;
        QTest::newRow("gbk") << "chm/sanguo-gbk.chm"
                             << "宴桃园豪杰三结义" << false << true;
        QTest::newRow("no pages") << "chm/small.chm" << QString() << false << false;
        // Its directory runs past its end, and nothing in it can be read.
        QTest::newRow("fuzzed") << "malformed/out-of-memory.chm" << QString() << false << false;
    }

    void showsTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, loopsInIndex);
        QFETCH(bool, isBook);
        const QByteArray bytes = readFile(corpusPath(file));
        const BookPtr book =
            importBook(QFileInfo(file).fileName(), loopsInIndex ? withLoopInIndex(bytes) : bytes);
        QCOMPARE(bool(book), isBook);
        if (!book)
            return;
        BareReader &reader = BareReader::open(book);
        CHMWebVC &page = *chmOf(reader).chmWeb();
        if (text.isEmpty())
            QVERIFY(waitUntil([&] { return page.message() == "格式错误"; }));
        else
            QVERIFY(waitForPageText(text));
        screenshot("chm-" + QFileInfo(file).baseName());
        if (!text.isEmpty()) {
            chmOf(reader).goNextPage();
            QVERIFY(
                waitUntil([&] { return page.currentItem() && page.currentItem()->pageID() > 0; }));
        }
    }
};

QL_TEST(ChmReaderTest)
#include "ChmReaderTest.moc"
