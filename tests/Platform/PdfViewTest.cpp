#include "Platform/Documents/PdfView.h"
#include "Support/Files.h"
#include "Support/Pdf.h"
#include "Support/Test.h"

#include <QUrl>

using namespace ql;

class PdfViewTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnlyRealDocuments()
    {
        const QString path = test::writePdf(test::scratchPath("两 页.pdf"), {200, 100}, 2);
        const PdfDocumentPtr document =
            OpenPDFDocumentAtPath(QUrl::fromLocalFile(path).toEncoded());
        QVERIFY(document);
        QCOMPARE(document->pageCount(), 2);
        QCOMPARE(document->pageSize(1), QSizeF(200, 100));
        QVERIFY(document->pageSize(2).isEmpty());

        QVERIFY(!PdfDocument::open(test::writeFile(test::scratchPath("cut.pdf"), "%PDF-1.4\n1 0")));
        QVERIFY(!PdfDocument::open(test::scratchPath("absent.pdf")));
    }

    void fitsThePageAndDrawsItAgainForANewSize()
    {
        const QString path = test::writePdf(test::scratchPath("a.pdf"), {200, 100}, 2);
        PdfView view;
        view.setPdfPage({PdfDocument::open(path), 1});
        view.resize(400, 400);
        view.show();
        QCOMPARE(view.pageRect(), QRect(100, 150, 200, 100));
        QTRY_VERIFY(view.isSharp());
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(110, 160), test::pdfPageColor(1));
        QCOMPARE(shown.pixelColor(290, 240), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(90, 160), QColor(0xEAEAEA));

        view.resize(100, 400);
        QCOMPARE(view.pageRect(), QRect(0, 175, 100, 50));
        QVERIFY(!view.isSharp());
        QTRY_VERIFY(view.isSharp());
    }

    void drawsAtThePixelRatioUnlessCancelled()
    {
        const auto document =
            PdfDocument::open(test::writePdf(test::scratchPath("b.pdf"), {200, 100}, 1));
        QList<QSize> drawn;
        const auto note = [&](const QImage &image) { drawn.append(image.size()); };
        document->renderPage(0, {50, 25}, 1, this, note).cancel();
        document->renderPage(0, {100, 50}, 2, this, note);
        QTRY_COMPARE(drawn, QList{QSize(200, 100)});
    }
};

QL_TEST(PdfViewTest)
#include "PdfViewTest.moc"
