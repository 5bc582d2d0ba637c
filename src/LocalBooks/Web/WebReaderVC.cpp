/*
 * Shows a local book either as pages served from its own folder or, for office files, as a PDF
 * made in the background. The constructor picks the way: a web book gets its callbacks and then
 * its load, whose requests come back through fileInFolder(), while an office book hides the web
 * view and waits for the converter. shouldStartLoad() keeps navigation on the book's own address
 * and hands some other links out.
 */
#include "LocalBooks/Web/WebReaderVC.h"

#include "LocalBooks/Web/PageEncoding.h"
#include "LocalBooks/Web/WebFormats.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Documents/OfficeConverter.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Ui/Gestures.h"
#include "Shell/Navigation/DesktopLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace ql {

namespace {

constexpr auto bookHost = "book";
const QString pageAddressPrefix = QString(bookPageScheme) + "://" + bookHost + '/';

// Encoded so that a # or ? in a file name stays part of the path: a#1.html becomes a%231.html.
QUrl addressOfFile(const QString &name)
{
    return QUrl(pageAddressPrefix + QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

/// The web view's provider runs on workers, so it holds only the folder's path.
WebView::ResourceProvider providerFor(const Book &book)
{
    if (isOfficeDocument(book))
        return {};
    return [folder = QFileInfo(book.localFilePath()).absolutePath()](const QUrl &url) {
        return WebReaderVC::fileInFolder(folder, url);
    };
}

} // namespace

WebReaderVC::WebReaderVC(const BookPtr &book, QWidget *parent)
    : WebBookPage(providerFor(*book), parent)
{
    this->book = book;
    bookName = book->bookName;
    if (isOfficeDocument(*book)) {
        webView().hide();
        convertOfficeDocument(book->localFilePath());
        return;
    }
    webView().shouldStartLoad = [this](const WebNavigation &to) { return shouldStartLoad(to); };
    webView().onLoadStarted = [this] { startLoadingIndicator(); };
    webView().onLoadFinished = [this] {
        m_hasShownPage = true;
        stopLoadingIndicator();
    };
    webView().onLoadFailed = [this](WebLoadError) {
        stopLoadingIndicator();
        // A load that fails after a page has been shown, such as for a dead link, leaves the view
        // uncovered.
        if (!m_hasShownPage)
            showMessage(localized("格式错误"));
    };
    webView().onTap = [this](QPointF) {
        if (onTap)
            onTap();
    };
    LoadWebBookWith(book->localFilePath());
}

std::optional<WebResource> WebReaderVC::fileInFolder(const QString &folder, const QUrl &url)
{
    if (url.host() != bookHost)
        return std::nullopt;
    // The decoded path loses its dot segments and its leading slash: /img/../a.css gives a.css.
    const QString name = QDir::cleanPath(url.path(QUrl::FullyDecoded)).mid(1);
    if (name.isEmpty() || name.startsWith("../") || name == "..")
        return std::nullopt;
    // A link may lead out of the folder; the canonical paths tell.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(folder).filePath(name));
    // The added slash keeps the folder /books/a from matching /books/ab. An empty root is refused
    // first, as a bare slash would match every absolute path. A missing file has an empty
    // canonical path, which matches nothing.
    if (root.isEmpty() || !file.canonicalFilePath().startsWith(root + '/') || !file.isFile())
        return std::nullopt;
    QFile content(file.canonicalFilePath());
    if (!content.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the file's name decides the type; its content is not examined for it.
    const QString mimeType =
        QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
    const QByteArray bytes = content.readAll();
    return WebResource{bytes, mimeType.toLatin1() + charsetIfUndeclared(mimeType, bytes)};
}

bool WebReaderVC::shouldStartLoad(const WebNavigation &navigation)
{
    const QUrl &url = navigation.url;
    const QString scheme = url.scheme().toLower();
    if (scheme == bookPageScheme)
        return url.host() == bookHost;
    if (scheme == "http" || scheme == "https") {
        // Web links never load in this view: the main frame's go to onWebLink, and those of inner
        // frames are dropped.
        if (navigation.isMainFrame && onWebLink)
            onWebLink(url);
        return false;
    }
    if (scheme == "mailto" && navigation.isLinkClick)
        openWithDesktop(url);
    return false;
}

void WebReaderVC::LoadWebBookWith(const QString &path)
{
    webView().load(addressOfFile(QFileInfo(path).fileName()));
}

void WebReaderVC::convertOfficeDocument(const QString &path)
{
    if (!OfficeConverter::isAvailable()) {
        showMessage(localized("需要安装 LibreOffice 才能打开此文档"));
        return;
    }
    startLoadingIndicator();
    OfficeConverter::convertInBackground(path, this, [this](const Result<QString> &pdf) {
        stopLoadingIndicator();
        if (pdf)
            return showDocument(*pdf);
        qWarning("Cannot show %s: %s", qUtf8Printable(book->localFilePath()),
                 qUtf8Printable(pdf.failure().message));
        showMessage(localized("格式错误"));
    });
}

void WebReaderVC::showDocument(const QString &pdfPath)
{
    const PdfDocumentPtr document = PdfDocument::open(pdfPath);
    if (!document) {
        showMessage(localized("格式错误"));
        return;
    }
    m_documentView = new PdfScrollView(this);
    // The page may have been resized during the conversion, so the view takes the present size;
    // later changes come through resizeEvent().
    m_documentView->setGeometry(rect());
    m_documentView->setDocument(document);
    m_documentView->show();
    // A scroll area gets its mouse events on the viewport, so the tap is listened for there.
    new TapGesture(m_documentView->viewport(), [this](QPointF) {
        if (onTap)
            onTap();
    });
}

void WebReaderVC::resizeEvent(QResizeEvent *event)
{
    WebBookPage::resizeEvent(event);
    if (m_documentView)
        m_documentView->setGeometry(rect());
}

} // namespace ql
