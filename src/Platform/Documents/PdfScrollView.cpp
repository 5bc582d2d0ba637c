#include "Platform/Documents/PdfScrollView.h"

#include "Platform/Documents/PdfView.h"
#include "Platform/Ui/Scroller.h"

#include <QScrollBar>

namespace ql {

namespace {

constexpr int pageGap = 8;
constexpr QColor backdrop(0xEA, 0xEA, 0xEA);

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
    new Scroller(this);
}

void PdfScrollView::setDocument(PdfDocumentPtr document)
{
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
    const int width = viewport()->width();
    int top = pageGap;
    for (PdfView *page : std::as_const(m_pages)) {
        const QSizeF size = page->pdfPage().size();
        const int height = size.width() > 0 ? qRound(width * size.height() / size.width()) : width;
        page->setGeometry(0, top, width, height);
        top += height + pageGap;
    }
    widget()->resize(width, top);
}

} // namespace ql
