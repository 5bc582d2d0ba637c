#pragma once

#include "Platform/Documents/PdfDocument.h"

#include <QScrollArea>

namespace ql {

class PdfView;

/// Every page of a PDF, one below the other and as wide as the view, scrolled by drag, flick and
/// wheel. A pinch, Ctrl and the wheel, and Ctrl + and - make the pages wider, up to four times the
/// view, which then scrolls sideways too. Only the pages in sight are drawn, each at the screen's
/// pixel ratio and the present width.
class PdfScrollView : public QScrollArea
{
public:
    static constexpr qreal largestZoom = 4;

    explicit PdfScrollView(QWidget *parent = nullptr);

    void setDocument(PdfDocumentPtr document);
    const PdfDocumentPtr &document() const { return m_document; }

    /// The page at the top of the view.
    qsizetype currentPage() const;

    /// The pages' width as a multiple of the view's.
    qreal zoom() const { return m_zoom; }

    /// Keeps what lies under the point of the view there.
    void zoomAround(QPointF point, qreal zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutPages();
    void addZoomKeys();

    PdfDocumentPtr m_document;
    QList<PdfView *> m_pages;
    qreal m_zoom = 1;
};

} // namespace ql
