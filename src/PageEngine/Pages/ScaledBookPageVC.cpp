#include "PageEngine/Pages/ScaledBookPageVC.h"

#include "PageEngine/Pages/ZoomView.h"
#include "Platform/Documents/PdfView.h"
#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QColor backdrop(0xEA, 0xEA, 0xEA);
constexpr int comicBarHeight = 30;

/// Fits a picture into its middle.
class FittedImageView : public QWidget
{
public:
    explicit FittedImageView(QImage image)
        : m_image(std::move(image))
    {}

private:
    void paintEvent(QPaintEvent *) override
    {
        QRectF frame({}, QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio));
        frame.moveCenter(QRectF(rect()).center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frame, reducedFor(frame.width() * devicePixelRatio()));
    }

    /// A painter only blends neighbouring pixels, which turns fine lines and screen tones into
    /// noise when it shrinks much. So it gets a copy that is at most half as large again.
    const QImage &reducedFor(qreal pixels)
    {
        constexpr qreal tolerated = 1.5;
        if (m_image.width() <= pixels * tolerated)
            return m_image;
        if (m_reduced.width() < pixels - 1 || m_reduced.width() > pixels * tolerated)
            m_reduced = m_image.scaledToWidth(qRound(pixels), Qt::SmoothTransformation);
        return m_reduced;
    }

    QImage m_image;
    QImage m_reduced;
};

} // namespace

ScaledBookPageVC::ScaledBookPageVC(QWidget *parent)
    : BookPageVC(parent)
    , m_scaledDisplayView(new ZoomView(this))
{
    usingPaging = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scaledDisplayView->resize(size());
    m_scaledDisplayView->onChanged = [this] {
        if (m_pdfView)
            m_pdfView->setZoom(zoomScale());
        discardPicture();
    };
}

void ScaledBookPageVC::reloadPage()
{
    if (type == ScaledPageType::Comic)
        showComicImage();
    else
        showPdfPage();
    update();
    discardPicture();
}

void ScaledBookPageVC::showPdfPage()
{
    if (!m_pdfView) {
        m_pdfView = new PdfView;
        m_scaledDisplayView->setContentView(m_pdfView);
    }
    m_pdfView->setPdfPage(m_pdfPage);
    // An empty view would cover the message.
    m_pdfView->setVisible(m_pdfPage.document != nullptr);
}

void ScaledBookPageVC::showComicImage()
{
    m_pdfView = nullptr;
    m_scaledDisplayView->setContentView(comicImage.isNull() ? nullptr
                                                            : new FittedImageView(comicImage));
    updateBars(Qt::black);
}

QImage ScaledBookPageVC::picture()
{
    // A PDF page is drawn in the background, so its picture is kept only once that has arrived.
    const bool isFinal = !m_pdfView || m_pdfView->isSharp();
    if (!std::exchange(m_isPictureFinal, isFinal)) {
        const QSignalBlocker quiet(this);
        discardPicture();
    }
    return BookPageVC::picture();
}

qreal ScaledBookPageVC::zoomScale() const
{
    return m_scaledDisplayView->zoomScale();
}

void ScaledBookPageVC::zoomInOrOut()
{
    m_scaledDisplayView->zoomInOrOut(rect().center());
}

void ScaledBookPageVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backdrop);
    Look::drawElidedText(painter, rect(), message, Look::font(15), Look::secondaryText,
                         Qt::AlignHCenter);
}

void ScaledBookPageVC::resizeEvent(QResizeEvent *event)
{
    BookPageVC::resizeEvent(event);
    m_scaledDisplayView->resize(size());
}

int ScaledBookPageVC::barHeight() const
{
    return comicBarHeight;
}

} // namespace ql
