/*
 * Opens PDF files through Qt's PDF engine and turns their pages into images and text. Page sizes
 * are copied when a document is opened, so later questions about them do not reach the engine.
 * Background opening, drawing and text reading share one queue, and each queued page job holds a
 * reference to its document, which therefore stays alive until the job is done.
 */
#include "Platform/Documents/PdfDocument.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QUrl>

#include <cmath>

namespace ql {

namespace {

const char *reasonOf(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return "the file is missing";
    case QPdfDocument::Error::InvalidFileFormat:
        return "the file is not a PDF";
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return "the document is locked";
    default:
        return "the document cannot be read";
    }
}

/// The PDF engine works under one lock, so more threads would only wait for each other.
WorkQueue &pdfQueue()
{
    static WorkQueue queue("pdf");
    return queue;
}

/// A page zoomed far on a large screen is drawn coarser than asked, to bound its memory.
qreal affordablePixelRatio(QSizeF size, qreal pixelRatio)
{
    constexpr qreal maxPixels = 24e6;
    // The size must not be empty, as its area is the divisor; render() checks that first. A size
    // of 3000 by 2000 asked for at ratio 4 gets the square root of 24e6 / 6e6, which is 2, while
    // at ratio 1 it keeps 1.
    return std::min(pixelRatio, std::sqrt(maxPixels / (size.width() * size.height())));
}

} // namespace

PdfDocument::PdfDocument(std::unique_ptr<QPdfDocument> document)
    : m_document(std::move(document))
{
    for (int page = 0; page < m_document->pageCount(); ++page)
        m_pageSizes.append(m_document->pagePointSize(page));
}

// Defined here because the header only declares QPdfDocument, and deleting one needs the full
// type.
PdfDocument::~PdfDocument() = default;

PdfDocumentPtr PdfDocument::open(const QString &path)
{
    auto document = std::make_unique<QPdfDocument>();
    if (const QPdfDocument::Error error = document->load(path);
        error != QPdfDocument::Error::None) {
        qWarning("PDF: cannot open %s: %s", qUtf8Printable(path), reasonOf(error));
        return nullptr;
    }

    // Tied to no thread, it can be destroyed by whichever lets go of it last.
    document->moveToThread(nullptr);
    PdfDocumentPtr opened(new PdfDocument(std::move(document)));
    // Also true of an empty list, so a file with no pages is refused along with one whose pages
    // all lack a size.
    if (std::ranges::all_of(opened->m_pageSizes, &QSizeF::isEmpty)) {
        qWarning("PDF: %s has no page to show", qUtf8Printable(path));
        return nullptr;
    }
    return opened;
}

void PdfDocument::openInBackground(const QString &path, const QObject *receiver,
                                   std::function<void(PdfDocumentPtr)> done)
{
    const auto openFile = [path] { return open(path); };
    pdfQueue().run(receiver, openFile, std::move(done));
}

CancelToken PdfDocument::renderPage(qsizetype page, QSizeF size, qreal pixelRatio,
                                    const QObject *receiver, std::function<void(QImage)> done) const
{
    const CancelToken token;
    const auto draw = [self = shared_from_this(), page, size, pixelRatio, token] {
        return token.isCancelled() ? QImage() : self->render(page, size, pixelRatio);
    };
    // The token is asked again on delivery, since the request may be cancelled while its page is
    // being drawn.
    pdfQueue().run(receiver, draw, [token, done = std::move(done)](QImage image) {
        if (!token.isCancelled())
            done(std::move(image));
    });
    return token;
}

void PdfDocument::readPageText(qsizetype page, const QObject *receiver,
                               std::function<void(QString)> done) const
{
    const auto read = [self = shared_from_this(), page] {
        return self->m_document->getAllText(int(page)).text();
    };
    pdfQueue().run(receiver, read, std::move(done));
}

QImage PdfDocument::render(qsizetype page, QSizeF size, qreal pixelRatio) const
{
    // An index out of range has an empty size too, so it ends here before reaching the engine.
    if (pageSize(page).isEmpty() || size.isEmpty())
        return {};

    const qreal ratio = affordablePixelRatio(size, pixelRatio);
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage ink = m_document->render(int(page), (size * ratio).toSize(), options);
    if (ink.isNull())
        return {};

    QImage paper(ink.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, ink);
    // Set after painting, so that the drawing above maps pixel to pixel, and to the ratio really
    // used, so that the image still shows at about the asked size.
    paper.setDevicePixelRatio(ratio);
    return paper;
}

PdfDocumentPtr OpenPDFDocumentAtPath(const QString &fileUrl)
{
    return PdfDocument::open(QUrl(fileUrl).toLocalFile());
}

} // namespace ql
