/*
 * Reads local books through the real reader and checks what their pages show, first one by one and
 * then for whole corpus folders. Each test starts its own Application, imports a book, opens it
 * with openInReader and waits for a known text before it touches the page. The first-use tip is
 * dismissed before any tap on the page. Web links are followed into a browser that opens above the
 * book.
 */
#include "App/Support/Application.h"
#include "App/Tour/FormatTour.h"
#include "LocalBooks/Web/CustomWeb.h"
#include "Platform/Web/WebView.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

class FormatsTourTest : public QObject
{
    Q_OBJECT

private slots:
    void showsAChmBookAndItsMenu()
    {
        Application app;
        const BookPtr book = app.importBook(fixturePath("pages.chm"));
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        QVERIFY(waitForPageText("欢迎"));
        screenshot("format-chm-home");

        // The first visit shows how to use the reader.
        QVERIFY(dismissReaderTip());
        // This tap is meant for the page and brings up the menu, whose 下一页 leads to the page with
        // 第一页续.
        QVERIFY(clickPageText("欢迎"));
        QVERIFY(waitForText("下一页"));
        screenshot("format-chm-menu");
        QVERIFY(clickText("下一页"));
        QVERIFY(waitForPageText("第一页续"));
    }

    void opensAWebLinkOfAnHtmlBookAboveTheBook()
    {
        Application app;
        // The link goes to the test's own server, so the browser has a page to load without any
        // outside site.
        const QByteArray link = app.server.url("/").toUtf8();
        const BookPtr book =
            app.importBook("链接.html", "<meta charset='utf-8'><h1>带链接的书</h1><a href='" + link
                                            + "'>外面</a>");
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        QVERIFY(waitForPageText("带链接的书"));
        QVERIFY(dismissReaderTip());
        QVERIFY(clickPageText("外面"));
        CustomWeb *browser = waitFor<CustomWeb>();
        QVERIFY(browser);
        QCOMPARE(browser->url(), QUrl(link));
        // The address is already right while the page still loads, so the picture waits for the
        // load to end.
        QVERIFY(waitUntil([&] { return !browser->webView()->isLoading(); }));
        screenshot("format-html-web-link");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<CustomWeb>(); }));
        // Escape closes only the browser: the book must still be there with its page.
        QVERIFY(waitForPageText("带链接的书"));
    }

    /// A site that cannot be reached: the browser says so, in place of a white page.
    void saysWhenTheLinkedSiteCannotBeReached()
    {
        Application app;
        // The link points to port 1 of this machine, so its failure does not hang on an outside
        // network.
        const BookPtr book = app.importBook(
            "断链.html",
            "<meta charset='utf-8'><h1>链接不通</h1><a href='http://127.0.0.1:1/'>外面</a>");
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        QVERIFY(waitForPageText("链接不通"));
        QVERIFY(dismissReaderTip());
        QVERIFY(clickPageText("外面"));
        CustomWeb *browser = waitFor<CustomWeb>();
        QVERIFY(browser);
        QVERIFY(waitUntil([&] { return browser->isShowingLoadError(); }));
        QVERIFY(findText("网页无法加载，请检查网络后重试"));
        screenshot("format-html-unreachable-link");
        QVERIFY(clickText("重新加载"));
        QVERIFY(waitUntil([&] { return browser->isShowingLoadError(); }));
    }

    // Needs the corpus. The first file that shows nothing ends the tour, and its name becomes the
    // failure message.
    void showsEveryFormatOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        Application app;
        QString failed;
        QVERIFY2(tourCorpusFolders(app, {"chm", "html", "epub", "pdf", "comic"}, &failed),
                 qPrintable(failed));
    }
};

QL_TEST(FormatsTourTest)
#include "FormatsTourTest.moc"
