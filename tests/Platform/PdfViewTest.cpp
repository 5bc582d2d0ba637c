/*
 * Covers PDF files from opening to drawing: which files open, how PdfScrollView zooms, how PdfView
 * places and redraws a page, and what a cancelled rendering delivers. The documents are written to
 * scratch paths by test::writePdf with a known page size and count, so the expected rectangles can
 * be worked out by hand. Drawing finishes after the call that asks for it, so checks on drawn
 * pages wait with the QTRY macros.
 */
#include "Platform/Documents/PdfView.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Ui/Screen.h"
#include "Support/Files.h"
#include "Support/Pdf.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QUrl>

using namespace ql;

class PdfViewTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnlyRealDocuments()
    {
        // The space and the Chinese characters make the encoded URL differ from the plain path, so
        // opening has to decode it.
        const QString path = test::writePdf(test::scratchPath("两 页.pdf"), {200, 100}, 2);
        const PdfDocumentPtr document =
            OpenPDFDocumentAtPath(QUrl::fromLocalFile(path).toEncoded());
        QVERIFY(document);
        QCOMPARE(document->pageCount(), 2);
        QCOMPARE(document->pageSize(1), QSizeF(200, 100));
        // Pages count from 0, so 2 is one past the last; its size is empty.
        QVERIFY(document->pageSize(2).isEmpty());

        QVERIFY(!PdfDocument::open(test::writeFile(test::scratchPath("cut.pdf"), "%PDF-1.4\n1 0")));
        QVERIFY(!PdfDocument::open(test::scratchPath("absent.pdf")));
    }

    /// As office documents are shown: Ctrl and the wheel, Ctrl + and -, and a touchpad's pinch
    /// widen the pages around the point zoomed, which stays over the same place.
    void scrollViewZoomsByWheelKeysAndPinch()
    {
        auto *screen = new Screen;
        auto *view = new PdfScrollView(screen->view());
        view->resize(screen->size());
        view->setDocument(
            PdfDocument::open(test::writePdf(test::scratchPath("c.pdf"), {595, 842}, 3)));
        test::showScreen(screen);
        const auto *first = view->widget()->findChild<PdfView *>();
        const int width = view->viewport()->width();
        QCOMPARE(first->width(), width);

        test::wheel(view, -2, Qt::ControlModifier);
        QVERIFY(view->zoom() > 1.2);
        QCOMPARE(first->width(), qRound(width * view->zoom()));
        QVERIFY(first->pageRect().width() > width);
        const qreal afterWheel = view->zoom();

        // Ctrl and + arrives as the = key when Shift is not held.
        test::key(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(view->zoom(), afterWheel * 1.25);
        test::key(Qt::Key_Minus, Qt::ControlModifier);
        // One step in and two steps out leave one step out: afterWheel * 1.25 / 1.25 / 1.25.
        test::key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->zoom(), afterWheel / 1.25);

        // A pinch far into the page keeps that place under the fingers.
        const QPoint centre = view->viewport()->rect().center();
        const QPointF before = view->widget()->mapFrom(view->viewport(), centre);
        QWindow *window = view->window()->windowHandle();
        const QPointF inWindow = view->viewport()->mapTo(view->window(), QPointF(centre));
        // The gesture's value is a change in scale, so 1 stands for a factor of 1 + 1 = 2, which
        // the zoom check below expects up to largestZoom.
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, inWindow, inWindow, window->mapToGlobal(inWindow), 1, {});
        qApp->notify(window, &pinch);
        QCOMPARE(view->zoom(), std::min(2 * afterWheel / 1.25, PdfScrollView::largestZoom));
        const QPointF after = view->widget()->mapFrom(view->viewport(), centre);
        // A place in the page moves out in proportion to the zoom: x = 400 goes to 800 when the
        // zoom doubles. The 3 pixels allow for rounding.
        QVERIFY(qAbs(after.x() - before.x() * view->zoom() / (afterWheel / 1.25)) < 3);
        QVERIFY(view->horizontalScrollBar()->value() > 0);

        // It never gets narrower than the view.
        for (int press = 0; press < 10; ++press)
            test::key(Qt::Key_Minus, Qt::ControlModifier);
        // Ten steps divide by 1.25 to the tenth, about 9.3, and the zoom stops at 1.
        QCOMPARE(view->zoom(), 1);
        QCOMPARE(first->width(), width);
    }

    void fitsThePageAndDrawsItAgainForANewSize()
    {
        const QString path = test::writePdf(test::scratchPath("a.pdf"), {200, 100}, 2);
        PdfView view;
        view.setPdfPage({PdfDocument::open(path), 1});
        view.resize(400, 400);
        view.show();
        // The page is not enlarged to fill the view, only centred: (400 - 200) / 2 = 100 and (400
        // - 100) / 2 = 150.
        QCOMPARE(view.pageRect(), QRect(100, 150, 200, 100));
        QTRY_VERIFY(view.isSharp());
        const QImage shown = view.grab().toImage();
        // Ten pixels inside the page's top left corner, ten inside its bottom right, then ten to
        // the left of the page, on the background.
        QCOMPARE(shown.pixelColor(110, 160), test::pdfPageColor(1));
        QCOMPARE(shown.pixelColor(290, 240), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(90, 160), QColor(0xEAEAEA));

        view.resize(100, 400);
        // The page is now too wide, so it shrinks by half to 100 x 50, and (400 - 50) / 2 = 175.
        QCOMPARE(view.pageRect(), QRect(0, 175, 100, 50));
        // The picture at hand was drawn for the old size; a new one comes later.
        QVERIFY(!view.isSharp());
        QTRY_VERIFY(view.isSharp());
    }

    void drawsAtThePixelRatioUnlessCancelled()
    {
        const auto document =
            PdfDocument::open(test::writePdf(test::scratchPath("b.pdf"), {200, 100}, 1));
        QList<QSize> drawn;
        const auto note = [&](const QImage &image) { drawn.append(image.size()); };
        // Cancelled before the event loop runs again, so its 50 x 25 image must not reach the
        // list.
        document->renderPage(0, {50, 25}, 1, this, note).cancel();
        document->renderPage(0, {100, 50}, 2, this, note);
        // 100 x 50 at a pixel ratio of 2 makes 200 x 100 pixels.
        QTRY_COMPARE(drawn, QList{QSize(200, 100)});
    }
};

QL_TEST(PdfViewTest)
#include "PdfViewTest.moc"
