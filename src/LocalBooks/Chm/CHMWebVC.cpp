#include "LocalBooks/Chm/CHMWebVC.h"

#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"

namespace ql {

namespace {

constexpr auto bookHost = "chm";
const QString pageAddressPrefix = QString(bookPageScheme) + "://" + bookHost + '/';
const QString lastOpenFileKey("last open file");
/// A page comes from memory at once; one that takes this long never comes.
constexpr int pageTimeoutMs = 15'000;

/// True when the page shows text, a picture, or something that draws itself.
constexpr auto showsSomethingScript = R"(
(() => {
    const body = document.body;
    if (!body || body.innerText.trim() !== '')
        return true;
    if ([...document.images].some(image => image.naturalWidth > 0))
        return true;
    return document.querySelector(
        'frame, iframe, object, embed, svg, canvas, video, input, select, textarea') !== null;
})()
)";

} // namespace

CHMWebVC::CHMWebVC(const BookPtr &book, QWidget *parent)
    : CHMWebVC(CHMDocument::OpenDocument(book->localFilePath()), book, parent)
{}

CHMWebVC::CHMWebVC(CHMDocumentPtr document, const BookPtr &book, QWidget *parent)
    // The view asks for pages on workers, so the provider holds the document that it shows.
    : WebBookPage(
        [document](const QUrl &url) {
            return url.host() == bookHost ? document->answerRequest(url) : std::nullopt;
        },
        parent)
    , m_document(std::move(document))
{
    this->book = book;
    bookName = book->bookName;
    NotificationCenter::observe(kCHMDocumentTOCReady, this, [this] { realTocLoadFinished(); });
    NotificationCenter::observe(kApplicationWillResignActiveNotification, this,
                                [this] { savePosition(); });
    NotificationCenter::observe(kApplicationWillTerminateNotification, this,
                                [this] { willTerminate(); });

    // Links out of the file lead nowhere: a book's page may not send the reader to the web.
    // A link followed inside a page is a page asked for, like one loaded from here.
    webView().shouldStartLoad = [this](const WebNavigation &to) {
        const QString path = extractPathFromURL(to.url);
        if (!path.isNull() && to.isMainFrame && !to.isRedirect)
            m_requestedPath = path;
        return !path.isNull();
    };
    webView().onLoadStarted = [this] { startLoadingIndicator(); };
    webView().onLoadFinished = [this] { pageFinished(); };
    webView().onLoadFailed = [this](WebLoadError error) {
        if (error == WebLoadError::Cancelled)
            stopLoadingIndicator();
        else
            pageFailed();
    };

    setupSourcedata();
}

void CHMWebVC::setupSourcedata()
{
    if (!m_document->isOpen()) {
        showMessage(localized("格式错误"));
        return;
    }
    if (!book->bookReadPath.isEmpty())
        loadPath(book->bookReadPath);
    else if (!m_document->homePath().isEmpty())
        goHomePage();
    else if (m_document->hasReadContents())
        showFirstListedPage();
    else
        m_isNeedResetCurrentItem = true;
}

CHMWebVC::~CHMWebVC()
{
    savePosition();
}

QUrl CHMWebVC::composeURL(const QString &path)
{
    QUrl url(pageAddressPrefix + path);
    if (!url.isValid())
        url = QUrl(pageAddressPrefix + QString::fromLatin1(QUrl::toPercentEncoding(path, "/#?")));
    return url;
}

QString CHMWebVC::extractPathFromURL(const QUrl &url)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (!address.startsWith(pageAddressPrefix))
        return {};
    return QUrl::fromPercentEncoding(address.mid(pageAddressPrefix.size()).toUtf8());
}

void CHMWebVC::loadPath(const QString &path)
{
    loadURL(composeURL(path));
}

void CHMWebVC::loadURL(const QUrl &url)
{
    if (url.isEmpty())
        return;
    m_requestedPath = extractPathFromURL(url);
    webView().load(url, pageTimeoutMs);
}

bool CHMWebVC::hasSettled() const
{
    if (webView().isLoading() || m_isCheckingPage)
        return false;
    return !message().isEmpty() || isShowingPageError() || !m_bookReaderPath.isEmpty();
}

void CHMWebVC::goHomePage()
{
    if (!m_document->homePath().isEmpty())
        loadPath(m_document->homePath());
}

const CHMTableOfContent *CHMWebVC::contents()
{
    if (!m_toc)
        m_toc = m_document->tocSource();
    return m_toc.get();
}

void CHMWebVC::goNextPage()
{
    const CHMTableOfContent *toc = contents();
    if (const CHMLinkItem *next = toc ? toc->getNextPage(m_currentItem) : nullptr)
        loadPath(next->path());
}

void CHMWebVC::goPrevPage()
{
    const CHMTableOfContent *toc = contents();
    if (const CHMLinkItem *previous = toc ? toc->getPrevPage(m_currentItem) : nullptr)
        loadPath(previous->path());
}

void CHMWebVC::pageFinished()
{
    const QString path = extractPathFromURL(webView().url());
    // Only the book's own pages are a position: a page of the web is not in the file.
    if (path.isNull()) {
        stopLoadingIndicator();
        return;
    }
    // Whether anything shows can only be told once the page is laid out: a damaged page may be
    // markup that holds nothing, or pictures that the file has lost.
    m_isCheckingPage = true;
    webView().evaluate(showsSomethingScript, whileAlive(this, [this, path](const QVariant &shows) {
                           m_isCheckingPage = false;
                           if (webView().isLoading() || extractPathFromURL(webView().url()) != path)
                               return;
                           if (shows.typeId() == QMetaType::Bool && !shows.toBool())
                               pageFailed();
                           else
                               pageShown(path);
                       }));
}

void CHMWebVC::pageShown(const QString &path)
{
    stopLoadingIndicator();
    m_bookReaderPath = path;
    m_standingPath = path;
    m_hasShownPage = true;
    showMessage({});
    if (m_document->tocSource())
        setCurrentItem();
    else
        m_isNeedResetCurrentItem = true;
}

void CHMWebVC::pageFailed()
{
    stopLoadingIndicator();
    if (m_hasShownPage || (m_hasTriedListedPage && holdsAListedPage())) {
        showUnreadablePage();
        return;
    }
    if (m_hasTriedListedPage) {
        showMessage(localized("格式错误"));
        return;
    }
    // A saved page or a home page that the file lacks: its first listed page, if it has one.
    if (m_document->hasReadContents())
        showFirstListedPage();
    else
        m_isNeedResetCurrentItem = true;
}

bool CHMWebVC::holdsAListedPage() const
{
    const std::shared_ptr<const CHMTableOfContent> toc = m_document->tocSource();
    return toc && m_document->holdsAPageOf(*toc);
}

/// A damaged page: the error view stands in its place, and the pages around it can still be
/// turned to.
void CHMWebVC::showUnreadablePage()
{
    const QString path = m_requestedPath;
    m_standingPath = path;
    showPageError([this, path] { loadPath(path); });
    setCurrentItem();
}

void CHMWebVC::showFirstListedPage()
{
    const std::shared_ptr<const CHMTableOfContent> toc = m_document->tocSource();
    if (!m_hasTriedListedPage && toc && !toc->pageList().isEmpty()) {
        m_hasTriedListedPage = true;
        loadPath(toc->pageList().first()->path());
    } else {
        showMessage(localized("格式错误"));
    }
}

void CHMWebVC::setCurrentItem()
{
    m_toc = m_document->tocSource();
    if (!m_toc)
        return;
    const QString &path = m_standingPath;
    m_currentItem = m_toc->itemForPathWithStack(path, nullptr);
    if (!m_currentItem)
        m_currentItem = m_toc->itemForPathWithStack(CHMTableOfContent::pagePart(path), nullptr);
}

void CHMWebVC::realTocLoadFinished()
{
    if (CHMDocument::CurrentDocument() != m_document
        || !std::exchange(m_isNeedResetCurrentItem, false))
        return;
    if (!m_standingPath.isEmpty())
        setCurrentItem();
    else if (!webView().isLoading())
        showFirstListedPage();
}

void CHMWebVC::savePosition()
{
    if (!m_hasShownPage || book->bookReadPath == m_bookReaderPath)
        return;
    book->bookReadPath = m_bookReaderPath;
    book->save();
}

void CHMWebVC::willTerminate()
{
    savePosition();
    UserDefaults::setValue(lastOpenFileKey, m_document->fileName());
}

} // namespace ql
