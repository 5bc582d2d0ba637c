/*
 * Paints one page and asks for a new drawing when the pixels it has differ from the pixels it
 * needs. Painting starts the request, and the answer stores the image and triggers another paint,
 * which asks again if the size has changed meanwhile.
 */
#include "Platform/Documents/PdfView.h"

#include <QPainter>

namespace ql {

PdfView::PdfView(QWidget *parent)
    : QWidget(parent)
{}

PdfView::~PdfView()
{
    if (m_request)
        m_request->cancel();
}

void PdfView::setPdfPage(const PdfPage &page)
{
    if (page == m_page)
        return;
    // Cleared as well as cancelled: a cancelled request is never answered, so it would otherwise
    // block the next one.
    if (const auto request = std::exchange(m_request, std::nullopt))
        request->cancel();
    m_page = page;
    m_drawing = {};
    m_drawnPixels = {};
    update();
}

void PdfView::setZoom(qreal zoom)
{
    m_zoom = zoom;
    update();
}

QRect PdfView::pageRect() const
{
    const QSizeF page = m_page.size();
    if (page.isEmpty())
        return {};
    // A 1200 by 800 page in a 600 by 600 view at zoom 1 takes the least of 1, 0.5 and 0.75, giving
    // 600 by 400.
    const qreal scale = std::min({m_zoom, width() / page.width(), height() / page.height()});
    const QSize fitted = (page * scale).toSize();
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

bool PdfView::isSharp() const
{
    return m_drawnPixels == wantedPixels();
}

void PdfView::paintEvent(QPaintEvent *)
{
    constexpr QColor surround(0xEA, 0xEA, 0xEA);
    QPainter painter(this);
    painter.fillRect(rect(), surround);

    const QRect page = pageRect();
    if (page.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_drawing.isNull())
        painter.fillRect(page, Qt::white);
    else
        painter.drawImage(page, m_drawing);

    // One request at a time, so that a pinch does not queue a drawing for each of its steps.
    if (!isSharp() && !m_request)
        requestDrawing();
}

QSize PdfView::wantedPixels() const
{
    return pageRect().size() * devicePixelRatioF();
}

void PdfView::requestDrawing()
{
    const auto show = [this, pixels = wantedPixels()](QImage drawing) {
        m_request.reset();
        m_drawing = std::move(drawing);
        // The size asked for, not the image's own: the memory bound may make that smaller, and a
        // null image must not be requested over and over.
        m_drawnPixels = pixels;
        update();
    };
    m_request = m_page.document->renderPage(m_page.index, pageRect().size(), devicePixelRatioF(),
                                            this, show);
}

} // namespace ql
