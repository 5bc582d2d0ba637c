#pragma once

#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Documents/PdfDocument.h"

namespace ql {

class PdfView;
class ZoomView;

enum class ScaledPageType { Pdf = 0, Comic = 1 };

/// A PDF page or a comic picture that can be zoomed up to four times, by a pinch or a double tap,
/// and then moved by a drag or the wheel. A comic page has bars; a PDF page has none.
class ScaledBookPageVC : public BookPageVC
{
public:
    explicit ScaledBookPageVC(QWidget *parent = nullptr);

    void reloadPage() override;
    QImage picture() override;

    /// Shown by the next reload.
    void setPdfPage(const PdfPage &pdfPage) { m_pdfPage = pdfPage; }

    qreal zoomScale() const;

    /// To twice the size from the normal one, else back to that.
    void zoomInOrOut();

    ScaledPageType type = ScaledPageType::Pdf;
    QImage comicImage;
    /// Shown in the middle of a page that has nothing else to show.
    QString message;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    int barHeight() const override;

private:
    void showPdfPage();
    void showComicImage();

    ZoomView *m_scaledDisplayView;
    PdfPage m_pdfPage;
    PdfView *m_pdfView = nullptr;
    bool m_isPictureFinal = false;
};

} // namespace ql
