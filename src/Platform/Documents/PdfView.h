#pragma once

#include "Platform/Documents/PdfDocument.h"

#include <QWidget>

namespace ql {

/// Shows one PDF page in its middle, scaled down to fit but never enlarged. The page is white
/// until its drawing arrives, and is drawn again, sharp, when the view's size has changed.
class PdfView : public QWidget
{
public:
    explicit PdfView(QWidget *parent = nullptr);
    ~PdfView() override;

    const PdfPage &pdfPage() const { return m_page; }
    void setPdfPage(const PdfPage &page);

    /// For an owner that zooms by enlarging the view: a small page may grow by this factor too.
    void setZoom(qreal zoom);

    QRect pageRect() const;

    /// Whether the page on screen is drawn for the present size.
    bool isSharp() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize wantedPixels() const;
    void requestDrawing();

    PdfPage m_page;
    qreal m_zoom = 1;
    QImage m_drawing;
    QSize m_drawnPixels;
    std::optional<CancelToken> m_request;
};

} // namespace ql
