#pragma once

#include "Platform/Core/Queues.h"

#include <QImage>
#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>

class QPdfDocument;

namespace ql {

class PdfDocument;
using PdfDocumentPtr = std::shared_ptr<PdfDocument>;

/// An open PDF file with at least one page. Its pages count from 0. They are drawn one at a time
/// on a thread of their own, while the page count and sizes answer at once on any thread.
class PdfDocument : public std::enable_shared_from_this<PdfDocument>
{
public:
    /// Null when the file does not open or has no pages.
    static PdfDocumentPtr open(const QString &path);

    /// Does the same off the main thread. `done` is dropped when `receiver` is gone.
    static void openInBackground(const QString &path, const QObject *receiver,
                                 std::function<void(PdfDocumentPtr)> done);

    ~PdfDocument();

    qsizetype pageCount() const { return m_pageSizes.size(); }

    /// In points; empty for a page that does not exist or cannot be read.
    QSizeF pageSize(qsizetype page) const { return m_pageSizes.value(page); }

    /// Draws the page on white paper, to be shown at `size` on a screen of the given pixel ratio,
    /// and hands it to `done` on the main thread. The image is null when the page cannot be drawn.
    /// A request that is cancelled before its turn costs nothing and is never answered.
    CancelToken renderPage(qsizetype page, QSizeF size, qreal pixelRatio, const QObject *receiver,
                           std::function<void(QImage)> done) const;

    /// Reads the text of the page on the thread that draws the pages, and hands it to `done` on
    /// the main thread; empty for a page without text.
    void readPageText(qsizetype page, const QObject *receiver,
                      std::function<void(QString)> done) const;

private:
    explicit PdfDocument(std::unique_ptr<QPdfDocument> document);
    QImage render(qsizetype page, QSizeF size, qreal pixelRatio) const;

    std::unique_ptr<QPdfDocument> m_document;
    QList<QSizeF> m_pageSizes;
};

/// One page, which keeps its document open. The default is no page.
struct PdfPage
{
    PdfDocumentPtr document;
    qsizetype index = 0;

    QSizeF size() const { return document ? document->pageSize(index) : QSizeF(); }

    friend bool operator==(const PdfPage &, const PdfPage &) = default;
};

/// PdfDocument::open() for the text of a file URL.
PdfDocumentPtr OpenPDFDocumentAtPath(const QString &fileUrl);

} // namespace ql
