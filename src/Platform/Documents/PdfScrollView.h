#pragma once

#include "Platform/Documents/PdfDocument.h"

#include <QScrollArea>

namespace ql {

class PdfView;

/// Every page of a PDF, one below the other and as wide as the view, scrolled by drag, flick and
/// wheel. Only the pages in sight are drawn, each at the screen's pixel ratio.
class PdfScrollView : public QScrollArea
{
public:
    explicit PdfScrollView(QWidget *parent = nullptr);

    void setDocument(PdfDocumentPtr document);
    const PdfDocumentPtr &document() const { return m_document; }

    /// The page at the top of the view.
    qsizetype currentPage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutPages();

    PdfDocumentPtr m_document;
    QList<PdfView *> m_pages;
};

} // namespace ql
