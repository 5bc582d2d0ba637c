#include "App/Support/Application.h"
#include "App/Tour/FormatTour.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

[[nodiscard]] bool leaveReader()
{
    find<BookReaderVC>()->exitBookReaderVCWithCompletionBlock();
    return waitUntil([] { return !find<BookReaderVC>(); });
}

} // namespace

class ReaderTipTest : public QObject
{
    Q_OBJECT

private slots:
    /// The tip shows the zones that turn the page, so a book read as web pages, where a tap only
    /// opens the menu, goes without it, and the first paged book still gets it.
    void showsOnlyWhereATapTurnsThePage()
    {
        Application app;
        const BookPtr chm = app.importBook(fixturePath("pages.chm"));
        const BookPtr html =
            app.importBook("网页.html", "<meta charset='utf-8'><h1>网页书</h1><p>一段话。</p>");
        QString text;
        for (int line = 0; line < 80; ++line)
            text += "　　春眠不觉晓，处处闻啼鸟。\n";
        const BookPtr paged = app.importBook("春晓.txt", text.toUtf8());
        QVERIFY(chm && html && paged);

        for (const auto &[book, shown] : {std::pair(chm, "欢迎"), {html, "网页书"}}) {
            QVERIFY(openInReader(app, book));
            QVERIFY(waitForPageText(shown));
            settle();
            QVERIFY2(!find<QLReaderTipVC>(), shown);
            QVERIFY(leaveReader());
        }

        BookReaderVC *reader = openInReader(app, paged);
        QVERIFY(reader);
        QVERIFY(waitUntil([&] { return !reader->view()->findChildren<BookPageVC *>().isEmpty(); }));
        QVERIFY(waitFor<QLReaderTipVC>());
        QCOMPARE(find<QLReaderTipVC>()->size(), reader->view()->size());
        QVERIFY(dismissReaderTip());
        QVERIFY(leaveReader());

        // Once seen, it stays away.
        reader = openInReader(app, paged);
        QVERIFY(reader);
        QVERIFY(waitUntil([&] { return !reader->view()->findChildren<BookPageVC *>().isEmpty(); }));
        settle();
        QVERIFY(!find<QLReaderTipVC>());
    }
};

QL_TEST(ReaderTipTest)
#include "ReaderTipTest.moc"
