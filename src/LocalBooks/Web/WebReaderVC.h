#pragma once

#include "LocalBooks/Web/WebBookPage.h"

namespace ql {

class PdfScrollView;

/// The page of an HTML book or an office document, shown whole and scrolled, not cut into pages.
/// An HTML book's page loads from the book's folder alone, and a web link opens a CustomWeb above
/// the reader. An office document is turned into a PDF by LibreOffice first, on a worker.
class WebReaderVC : public WebBookPage
{
public:
    explicit WebReaderVC(const BookPtr &book, QWidget *parent = nullptr);

    /// Null for an HTML book, and until the document has been converted.
    PdfScrollView *documentView() const { return m_documentView; }

    /// Whether an HTML book's page has loaded, or a message stands in its place.
    bool hasShownPage() const { return m_hasShownPage || !message().isEmpty(); }

    /// Answers "itss://book/NAME" with the file of that name in the folder, and nothing outside.
    static std::optional<WebResource> fileInFolder(const QString &folder, const QUrl &url);

    /// Called on a tap that is no link's.
    std::function<void()> onTap;
    /// Called with an http or https link that the book's page follows.
    std::function<void(const QUrl &)> onWebLink;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool shouldStartLoad(const WebNavigation &navigation);
    void LoadWebBookWith(const QString &path);
    void convertOfficeDocument(const QString &path);
    void showDocument(const QString &pdfPath);

    PdfScrollView *m_documentView = nullptr;
    bool m_hasShownPage = false;
};

} // namespace ql
