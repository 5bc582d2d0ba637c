/*
 * Runs a web search for searchKey in an embedded web view and notices when an address leads to a
 * book file. While the page loads as usual, a separate probe fetches the answer's header fields;
 * if the link or the fields give a supported extension, the reader is offered the download.
 * Accepting builds an item, asks for a name if it has none, hands it to the manager and opens the
 * progress sheet. m_requestedAddress remembers the main frame's last request, for the retry and
 * for telling whether an error covers an older page. m_hasCatchFileDownload allows one offer at a
 * time.
 */
#include "WebStore/NetSource/NetSourceSearchVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "WebStore/NetSource/BottomBar.h"
#include "WebStore/NetSource/EnginePage.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"
#include "WebStore/NetSource/NetSourceDownloadUtil.h"
#include "WebStore/NetSource/NetSourceDownloadVC.h"
#include "WebStore/NetSource/NetSourceDownloadingView.h"
#include "WebStore/NetSource/SearchEngines.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int toolBarHeight = 44;
constexpr int arrowWidth = 12;
constexpr int arrowHeight = 19;
constexpr int backX = 25;
// Measured between the two arrow images, not between the wider buttons around them.
constexpr int forwardGap = 45;
constexpr int centreButtonWidth = 100;
constexpr QColor toolBarLine(0x99, 0x99, 0x99);
constexpr std::chrono::seconds probeTimeout(10);

// Goes into the query as it stands, without conversion.
const QString searchSuffix = QStringLiteral("小说下载");
const QString downloadTitle = QStringLiteral("下载");
const QString downloadCentreTitle = QStringLiteral("下载管理");
const QString askFileName = QStringLiteral("请输入文件名");
const QString emptyFileName = QStringLiteral("文件名不能为空");
const QString taskFailed = QStringLiteral("任务创建失败");

Button *arrowButton(const QString &image, const QString &description, QWidget *parent)
{
    auto *button = Button::withIcon(image, description, parent);
    button->setImage(image, arrowHeight);
    button->setColors(Button::State::Normal, {QLAppThemeManager::shareManager().colorForButton()});
    button->setColors(Button::State::Disabled, {Look::disabled});
    // The button is 16 wider than its arrow to make it easier to hit; the layout takes the extra
    // width off again. It stays disabled until updateToolBar finds somewhere to go.
    button->setFixedSize(arrowWidth + 16, toolBarHeight);
    button->setEnabled(false);
    return button;
}

} // namespace

NetSourceSearchVC::NetSourceSearchVC() = default;
NetSourceSearchVC::~NetSourceSearchVC() = default;

// The suffix narrows the search to novel downloads: the key "abc" is searched as "abc小说下载".
QUrl NetSourceSearchVC::searchAddress() const
{
    return SearchEngines::searchAddress(searchType, searchKey + searchSuffix);
}

bool NetSourceSearchVC::isErrorShown() const
{
    return !m_errorPageView->isHidden();
}

// The error page has to exist before setupWebView starts the load, because the load's callbacks
// show and hide it. The indicator comes after the web view so that it lies on top. searchKey and
// searchType are read here, so they have to be set beforehand.
void NetSourceSearchVC::viewDidLoad()
{
    setupTitle();
    m_errorPageView = EnginePage::makeErrorPage(view(), [this] { retryLoad(); });
    setupWebView();
    showLoading();
    setupToolBar();
    QLBaseViewController::viewDidLoad();
}

void NetSourceSearchVC::setupTitle()
{
    setTitle(localized(searchKey));
}

void NetSourceSearchVC::setupWebView()
{
    m_webView = new WebView(view());
    m_webView->shouldStartLoad = [this](const WebNavigation &navigation) {
        // A redirect continues a navigation that was already probed, so it starts no second probe
        // and does not replace the remembered address. Frames inside a page are probed too, but
        // only the main frame sets the address for a retry.
        if (!navigation.isRedirect)
            webViewShouldStartLoadWithRequestNavigationType(navigation.url);
        if (navigation.isMainFrame && !navigation.isRedirect)
            m_requestedAddress = navigation.url;
        // The page is let through in every case; the probe runs beside it and does not hold it up.
        return true;
    };
    m_webView->onLoadFinished = [this] {
        m_errorPageView->hide();
        hideLoading();
        updateToolBar();
    };
    m_webView->onLoadFailed = [this](WebLoadError error) {
        // Left spinning, the indicator would promise a page that is not coming; and the web view
        // draws nothing at all for a page that did not come.
        hideLoading();
        // A cancelled load does not mean that the page is unreachable, so it hides the indicator
        // without putting an error over what is shown.
        if (error != WebLoadError::Cancelled)
            showError();
        updateToolBar();
    };
    m_requestedAddress = searchAddress();
    if (m_requestedAddress.isValid())
        loadRequestedAddress();
}

// Shared by the first load and the retry, so both probe the address and use the same timeout.
void NetSourceSearchVC::loadRequestedAddress()
{
    webViewShouldStartLoadWithRequestNavigationType(m_requestedAddress);
    m_webView->load(m_requestedAddress, EnginePage::timeoutMs);
}

// The indicator is created once and reused. It is raised each time because the error page may have
// been raised above it.
void NetSourceSearchVC::showLoading()
{
    if (!m_activityView)
        m_activityView = new ActivityIndicator(32, Qt::gray, view());
    m_activityView->show();
    m_activityView->raise();
}

void NetSourceSearchVC::showError()
{
    m_errorPageView->show();
    m_errorPageView->raise();
}

// Loads the remembered address rather than the web view's own, which can still be that of the page
// before the failure.
void NetSourceSearchVC::retryLoad()
{
    if (!m_requestedAddress.isValid())
        return;
    m_errorPageView->hide();
    showLoading();
    loadRequestedAddress();
}

// Tells whether the error hides a page that is still there. If page A is shown and its link to B
// fails, the view's address is A and the requested one is B, so this is true. If the very first
// load fails and the view has no address, it is false.
bool NetSourceSearchVC::isErrorOverShownPage() const
{
    const QUrl shown = m_webView->url();
    return isErrorShown() && shown.isValid() && !shown.isEmpty() && shown != m_requestedAddress;
}

void NetSourceSearchVC::hideLoading()
{
    if (m_activityView)
        m_activityView->hide();
}

void NetSourceSearchVC::setupToolBar()
{
    m_toolBar = new BottomBar(toolBarLine, view());
    m_backBtn = arrowButton("orange_back", "后退", m_toolBar);
    m_forwardBtn = arrowButton("orange_forward", "前进", m_toolBar);
    m_backBtn->onClick([this] {
        // A link that failed left the page it was on in place, under the error: back is to it.
        if (isErrorOverShownPage())
            m_errorPageView->hide();
        else
            m_webView->goBack();
        updateToolBar();
    });
    m_forwardBtn->onClick([this] {
        m_webView->goForward();
        updateToolBar();
    });
    m_downloadCentreBtn = new Button(localized(downloadCentreTitle), m_toolBar);
    m_downloadCentreBtn->setFontSize(17);
    m_downloadCentreBtn->setColor(QLAppThemeManager::shareManager().colorForButton());
    m_downloadCentreBtn->setFixedSize(centreButtonWidth, toolBarHeight);
    m_downloadCentreBtn->onClick(
        [this] { pushOnto(navigationController(), std::make_unique<NetSourceDownloadVC>()); });
}

void NetSourceSearchVC::viewDidLayoutSubviews()
{
    const QSize size = view()->size();
    m_webView->setGeometry(0, 0, size.width(), size.height() - toolBarHeight);
    // The tool bar stays in reach, so that the reader can step back past a page that failed.
    m_errorPageView->setGeometry(m_webView->geometry());
    // The indicator can be used without a check because viewDidLoad has already created it through
    // showLoading.
    m_activityView->move(size.width() / 2 - m_activityView->width() / 2,
                         size.height() / 2 + 20 - m_activityView->height() / 2);
    m_toolBar->setGeometry(0, size.height() - toolBarHeight, size.width(), toolBarHeight);
    // Makes the arrow, not its button, start at backX. The button is 28 wide and the arrow 12, so
    // 8 are left on each side and the button goes to 25 - 8 = 17. The forward button goes to 17 +
    // 12 + 45 = 74, which puts its arrow at 82.
    const int arrowLeft = backX - (m_backBtn->width() - arrowWidth) / 2;
    m_backBtn->move(arrowLeft, 0);
    m_forwardBtn->move(arrowLeft + arrowWidth + forwardGap, 0);
    m_downloadCentreBtn->move(size.width() - centreButtonWidth - Look::margin, 0);
}

// Back is also enabled without any history when an error lies over a page, since it then just
// uncovers that page.
void NetSourceSearchVC::updateToolBar()
{
    m_forwardBtn->setEnabled(m_webView->canGoForward());
    m_backBtn->setEnabled(m_webView->canGoBack() || isErrorOverShownPage());
}

// Despite its name it decides nothing about the load: it starts a probe and returns. The answer
// comes later, so the link is captured in encoded form for the extension check and the item.
void NetSourceSearchVC::webViewShouldStartLoadWithRequestNavigationType(const QUrl &address)
{
    const QString link = address.toString(QUrl::FullyEncoded);
    ResumableDownload::probe(
        address, probeTimeout, this, [this, link](const ResumableDownload::Probe &response) {
            // The flag is tested when the answer arrives, not when the probe starts, because
            // several probes can be under way. The first match opens the offer, and answers that
            // come while it is open are dropped.
            if (response.error || m_hasCatchFileDownload || response.headers.isEmpty())
                return;
            if (NetSourceDownloadUtil::supportedFileExtensionFromUrlHeader(link, response.headers)
                    .isEmpty())
                return;
            m_hasCatchFileDownload = true;
            askUserOpenOrDownloadPathResponse(link, response);
        });
}

void NetSourceSearchVC::askUserOpenOrDownloadPathResponse(const QString &address,
                                                          const ResumableDownload::Probe &response)
{
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        {localized(downloadTitle)}, this, [this, address, response](int index) {
            // Cleared whatever was chosen, so that the next file can be offered. Index 0 is the
            // single title in the sheet; any other index means no download.
            m_hasCatchFileDownload = false;
            if (index == 0)
                downloadFileWithPathResponse(address, response);
        });
}

void NetSourceSearchVC::downloadFileWithPathResponse(const QString &address,
                                                     const ResumableDownload::Probe &response)
{
    Analytics::event("localread_total", "开始下载");
    const NetSourceDownloadItemPtr item =
        NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(response.headers,
                                                                              address);
    // The item takes its name from the header fields and the link. If they give none, nothing
    // reaches the manager until the reader has typed one.
    if (!item->fileName().isEmpty()) {
        startDownloadItem(item);
        return;
    }
    ViewUtils::showAlertWithOneTextFieldWithMessageConfirmBlock(
        localized(askFileName), whileAlive(this, [this, item](const QString &text) {
            // The typed text becomes a file name, so it is reduced to one path component: "
            // dir/book " is trimmed and gives "book". If nothing is left, a message appears and no
            // download starts.
            const QString name = NetSourceDownloadUtil::safeFileName(text.trimmed());
            if (name.isEmpty()) {
                ViewUtils::showToast(localized(emptyFileName));
                return;
            }
            item->setFileName(name);
            startDownloadItem(item);
        }));
}

// The progress sheet opens only if the manager accepts the item; otherwise a message is all that
// appears.
void NetSourceSearchVC::startDownloadItem(const NetSourceDownloadItemPtr &item)
{
    if (NetSourceDownloadManager::shareManager()->startDownloadItem(item))
        showLoadingViewOfItem(item);
    else
        ViewUtils::showToast(localized(taskFailed));
}

void NetSourceSearchVC::showLoadingViewOfItem(const NetSourceDownloadItemPtr &item)
{
    NetSourceDownloadingView *popup = NetSourceDownloadingView::netSourceDownloadingView();
    popup->bookTitle = item->fileName();
    popup->isCompressedFile = false;
    popup->setItem(item);
    // Has to follow the fields above, since it copies them into the widgets.
    popup->updateContent();
    popup->setFixedWidth(window()->width());
    // A tap outside closes the sheet. The sheet merely listens to the download, so closing it this
    // way sends the manager no request to stop.
    ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
        popup, 0, ViewUtilsDirectionBottom, MaskTap::Closes);
}

} // namespace ql
