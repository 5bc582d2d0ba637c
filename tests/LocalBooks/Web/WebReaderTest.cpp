/*
 * Opens imported books in the web reader and checks what it shows: an HTML page with its pictures,
 * an office document turned into PDF, or a message in place of either. Most tests import bytes
 * under a chosen name, open the book through BareReader and then wait, since pages load and
 * documents convert while the event loop runs. The HTML tests look into the page with scripts, and
 * the office tests look at documentView() and message(), one of which ends the wait. The serving
 * of files from a book's folder is tested directly, with no reader open.
 */
#include "LocalBooks/Epub/EpubFixture.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "Platform/Documents/OfficeConverter.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Documents/PdfView.h"
#include "Support/Files.h"
#include "Support/Pdf.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"
#include "Support/Web.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace ql;
using namespace ql::test;

namespace {

// The cast is to a reference, so a book that opened in another kind of reader throws std::bad_cast
// here instead of giving a null pointer.
WebReaderVC &webReaderOf(BareReader &reader)
{
    return *dynamic_cast<QLWebReaderController &>(*reader.controller).webReader();
}

} // namespace

class WebReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        signIn();
        registerLocalBooks();
    }

    void servesOnlyTheFilesOfTheBooksFolder_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("served");
        QTest::newRow("a picture") << "itss://book/pic.png" << QByteArray("picture");
        // The folder sub is not created, so the address has to be resolved as text before the disk
        // is asked.
        QTest::newRow("in a sub-folder") << "itss://book/sub/../pic.png" << QByteArray("picture");
        QTest::newRow("escaped Chinese name") << "itss://book/%E5%9B%BE.css" << QByteArray("css");
        QTest::newRow("the folder above") << "itss://book/../secret.txt" << QByteArray();
        QTest::newRow("escaped dots") << "itss://book/%2E%2E/secret.txt" << QByteArray();
        // Here out is a symbolic link back to the parent folder, so the address has no dots and
        // still leads outside.
        QTest::newRow("a link out") << "itss://book/out/secret.txt" << QByteArray();
        QTest::newRow("another host") << "itss://chm/pic.png" << QByteArray();
        QTest::newRow("the folder itself") << "itss://book/" << QByteArray();
    }

    void servesOnlyTheFilesOfTheBooksFolder()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, served);
        // The root is the folder that holds secret.txt, one level above the book folder that is
        // served.
        const QString root = QFileInfo(writeFile(scratchPath("web/secret.txt"), "secret")).path();
        writeFile(root + "/book/pic.png", "picture");
        writeFile(root + "/book/图.css", "css");
        QFile::link(root, root + "/book/out");
        const std::optional<WebResource> answer =
            WebReaderVC::fileInFolder(root + "/book", QUrl(address));
        // A refusal and an empty file look alike in this comparison, which is why the files
        // written above all have content.
        QCOMPARE(answer ? answer->data : QByteArray(), served);
    }

    void showsAnHtmlBookWithItsPicturesAndNoOtherFile()
    {
        // Its width of 30 differs from the 40 of the book's own picture, so a width read below
        // tells which one was loaded.
        const QString outside = writeFile(scratchPath("outside.png"), png({30, 30}));
        const BookPtr book =
            importBook("页.html", "<html><head><meta charset='utf-8'></head><body><h1>网页书</h1>"
                                  "<img id='own' src='图%201.png'><img id='other' src='file://"
                                      + outside.toUtf8() + "'></body></html>");
        // The picture goes beside the imported copy of the page, and before the reader opens, as
        // the page asks for it while loading. The %20 in the markup stands for the space in this
        // name.
        writeFile(QFileInfo(book->localFilePath()).path() + "/图 1.png", png({40, 20}));
        BareReader &reader = BareReader::open(book);
        QVERIFY(waitForPageText("网页书"));
        QCOMPARE(reader.controller->rcChapterName(), "页");
        // A picture still on its way also has a natural width of 0. Once the document is complete,
        // 0 means that the picture was not loaded.
        QVERIFY(waitUntil([] { return evaluateInPage("document.readyState") == "complete"; }));
        QCOMPARE(evaluateInPage("document.getElementById('own').naturalWidth").toInt(), 40);
        QCOMPARE(evaluateInPage("document.getElementById('other').naturalWidth").toInt(), 0);
        QVERIFY(webReaderOf(reader).message().isEmpty());
        screenshot("html-book");
    }

    void readsAPageThatNamesNoEncoding_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("utf-8") << QByteArray("<p>简体中文</p>");
        // The same four characters as in the row above. The first byte, bc, cannot begin a
        // character in UTF-8, so the page cannot pass for it.
        QTest::newRow("gbk") << QByteArray("<p>\xbc\xf2\xcc\xe5\xd6\xd0\xce\xc4</p>");
    }

    void readsAPageThatNamesNoEncoding()
    {
        QFETCH(QByteArray, page);
        BareReader::open(importBook("无编码.htm", page));
        QVERIFY(waitForPageText("简体中文"));
    }

    void showsTheCorpusHtml()
    {
        QL_REQUIRE_CORPUS();
        const QString file = corpusPath("html/debmake-ch02-zh-cn.html");
        BareReader::open(importBook(QFileInfo(file).fileName(), readFile(file)));
        QVERIFY(waitForPageText("预备知识"));
        screenshot("html-debmake");
    }

    void convertsOfficeDocumentsOnceAndScrollsThem()
    {
        QL_REQUIRE_CORPUS();
        if (!OfficeConverter::isAvailable())
            QSKIP("LibreOffice is not installed");
        for (const QFileInfo &file : QDir(corpusPath("office")).entryInfoList(QDir::Files)) {
            const BookPtr book = importBook(file.fileName(), readFile(file.filePath()));
            BareReader &reader = BareReader::open(book);
            WebReaderVC &page = webReaderOf(reader);
            // The wait also ends on a message, so a failed conversion is reported at once with its
            // text instead of after a minute.
            QVERIFY2(
                waitUntil([&] { return page.documentView() || !page.message().isEmpty(); }, 60'000),
                qPrintable(file.fileName()));
            QVERIFY2(page.documentView(), qPrintable(file.fileName() + ": " + page.message()));
            QVERIFY(page.documentView()->document()->pageCount() > 0);
            const auto *first = page.documentView()->widget()->findChild<PdfView *>();
            QVERIFY(waitUntil([&] { return first->isSharp(); }));
            screenshot("office-" + file.fileName().replace('.', '-'));

            // Converts the same file once more, after the reader has done so, and expects a PDF in
            // a folder named Office.
            const Result<QString> again = OfficeConverter::convertToPdf(book->localFilePath());
            QVERIFY(again);
            QCOMPARE(QFileInfo(*again).dir().dirName(), "Office");
        }
    }

    void saysSoWithoutLibreOffice()
    {
        // The search path is put back before the comparison, because a failed QCOMPARE returns
        // from the method and would leave later tests without their programs.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFileInfo(scratchPath("no-programs/")).path().toUtf8());
        BareReader &reader = BareReader::open(importBook("表.xlsx", "PK\3\4"));
        qputenv("PATH", path);
        // Read without a wait, so the message must already be there when the reader has opened.
        QCOMPARE(webReaderOf(reader).message(), "需要安装 LibreOffice 才能打开此文档");
        screenshot("office-without-libreoffice");
    }

    /// A document that is not what its name says is refused, never read as plain text.
    void saysSoWhenADocumentCannotBeConverted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QByteArray junk(8000, Qt::Uninitialized);
        // The fixed seed gives the same junk in each run. The 8000 bytes are filled as 2000
        // numbers of four bytes, so none stays uninitialized.
        QRandomGenerator(32).fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        // Put before the junk, it makes the first bytes look right, so that the refusal has to
        // come from the rest of the content.
        const QByteArray compoundFileMark = QByteArray::fromHex("d0cf11e0a1b11ae1");
        QTest::newRow("not an archive") << "坏.docx" << QByteArray("PK\3\4 but no archive");
        QTest::newRow("spreadsheet of junk") << "坏.xls" << compoundFileMark + junk;
        QTest::newRow("random bytes") << "乱.xls" << junk;
        QTest::newRow("slides of junk") << "坏.ppt" << compoundFileMark + junk;
        // Named for the sibling kind, they are refused all the same.
        QTest::newRow("not an archive, named .doc") << "坏.doc" << QByteArray("PK\3\4 no archive");
        QTest::newRow("junk named .xlsx") << "坏.xlsx" << compoundFileMark + junk;
    }

    void saysSoWhenADocumentCannotBeConverted()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        if (!OfficeConverter::isAvailable())
            QSKIP("LibreOffice is not installed");
        BareReader &reader = BareReader::open(importBook(name, content));
        WebReaderVC &page = webReaderOf(reader);
        QVERIFY(
            waitUntil([&] { return page.documentView() || !page.message().isEmpty(); }, 60'000));
        QVERIFY(!page.documentView());
        QCOMPARE(page.message(), "格式错误");
    }
};

QL_TEST(WebReaderTest)
#include "WebReaderTest.moc"
