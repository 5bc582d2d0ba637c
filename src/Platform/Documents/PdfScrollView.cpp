/*
 * Stacks one PdfView per page in a single widget that the scroll area moves behind its viewport.
 * Pinches and keys both end in zoomAround(), which changes the zoom, lays the pages out again and
 * then corrects the scroll bars. A new document or a resize also leads to layOutPages(), where the
 * page geometry is set.
 */
#include "Platform/Documents/PdfScrollView.h"

#include "Platform/Documents/PdfView.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Scroller.h"

#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace ql {

namespace {

constexpr int pageGap = 8;
constexpr QColor backdrop(0xEA, 0xEA, 0xEA);
constexpr qreal zoomPerKeyPress = 1.25;

} // namespace

PdfScrollView::PdfScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    setWidget(new QWidget);
    setWidgetResizable(false);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, backdrop);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    new Scroller(this, Qt::Vertical | Qt::Horizontal);
    new PinchGesture(this, [this](double factor, QPointF centre) {
        zoomAround(viewport()->mapFrom(this, centre), m_zoom * factor);
    });
    addZoomKeys();
}

/// Keys of the window, since the reader around the view keeps the focus.
void PdfScrollView::addZoomKeys()
{
    const auto zoomByKey = [this](qreal factor) {
        zoomAround(QRectF(viewport()->rect()).center(), m_zoom * factor);
    };
    for (const char *key : {"Ctrl++", "Ctrl+="}) {
        new QShortcut(QKeySequence(key), this, [zoomByKey] { zoomByKey(zoomPerKeyPress); });
    }
    new QShortcut(QKeySequence("Ctrl+-"), this, [zoomByKey] { zoomByKey(1 / zoomPerKeyPress); });
}

void PdfScrollView::zoomAround(QPointF point, qreal zoom)
{
    const qreal before = std::exchange(m_zoom, std::clamp(zoom, 1.0, largestZoom));
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The content under the point moves in proportion to the zoom. Going from 1 to 2 with 100
    // scrolled and the point at 50, it moves from 150 to 300, so the bar must stand at 250.
    const QPointF kept = (scrolled + point) * (m_zoom / before) - point;
    // Must come before the bars are set, as they clamp a value to a range that follows the
    // widget's size.
    layOutPages();
    horizontalScrollBar()->setValue(qRound(kept.x()));
    verticalScrollBar()->setValue(qRound(kept.y()));
}

void PdfScrollView::setDocument(PdfDocumentPtr document)
{
    // Deleting a page view also cancels its pending drawing.
    qDeleteAll(m_pages);
    m_pages.clear();
    m_document = std::move(document);
    for (qsizetype index = 0; m_document && index < m_document->pageCount(); ++index) {
        auto *page = new PdfView(widget());
        page->setPdfPage({m_document, index});
        page->show();
        m_pages.append(page);
    }
    layOutPages();
}

qsizetype PdfScrollView::currentPage() const
{
    const int top = verticalScrollBar()->value();
    for (qsizetype index = 0; index < m_pages.size(); ++index) {
        // A page counts until its bottom edge has passed the top of the view, so in a gap the next
        // page is current.
        if (m_pages.at(index)->geometry().bottom() >= top)
            return index;
    }
    return 0;
}

void PdfScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layOutPages();
}

void PdfScrollView::layOutPages()
{
    const int width = qRound(viewport()->width() * m_zoom);
    int top = pageGap;
    for (PdfView *page : std::as_const(m_pages)) {
        const QSizeF size = page->pdfPage().size();
        // At width 1200 a page of 600 by 800 points becomes 1600 high; one without a size gets a
        // square, which keeps its place in the list.
        const int height = size.width() > 0 ? qRound(width * size.height() / size.width()) : width;
        page->setZoom(m_zoom);
        page->setGeometry(0, top, width, height);
        top += height + pageGap;
    }
    widget()->resize(width, top);
}

} // namespace ql
