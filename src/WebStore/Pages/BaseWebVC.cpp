/*
 * Surrounds a web view with an error page, a loading indicator and a pull-to-refresh header, and
 * adds load control for store pages. In StoreWebPage a load begins in startLoad and ends in
 * loadFinished or loadFailed, which both pass through loadEnded. m_isLoading covers that stretch,
 * and refresh starts nothing while it is set; a new address given meanwhile is queued and loaded
 * at the end. Link clicks go through shouldStartLoad, which lets them load, hands them to the
 * callback performer or opens them on a new screen.
 */
#include "WebStore/Pages/BaseWebVC.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/Strings.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Theme/ThemedControls.h"
#include "WebStore/Callbacks/WebBackCallPerformer.h"
#include "WebStore/Pages/ShelfOffers.h"

#include <QUrl>

namespace ql {

namespace {

constexpr int loadTimeoutMs = 15'000;
constexpr QColor pullBackground(0xF2, 0xF2, 0xF2);
constexpr QColor errorBackground(0xD7, 0xD7, 0xD7);
/// How far the page must be pulled down before letting go reloads it.
constexpr double pullToRefresh = 60;
constexpr int pullHeaderHeight = 44;
/// The indicator sits a little below the middle, where the page's text begins.
constexpr int loadingOffset = 20;
constexpr int httpPort = 80;
constexpr int httpsPort = 443;

} // namespace

BaseWebVC::BaseWebVC() = default;

BaseWebVC::~BaseWebVC() = default;

bool BaseWebVC::isNeedPushNewWebVC(const QString &link)
{
    if (link.contains(Config::storeHost()))
        return true;
    const UserPtr user = UserManager2::cachedUser();
    // An empty tk must be ruled out first, because contains is true for an empty string and every
    // link would match.
    return user && !user->tk.isEmpty() && link.contains(encodedURLParameterString(user->tk));
}

void BaseWebVC::viewDidLoad()
{
    registerNotificaion();
    setupView();
    QLBaseViewController::viewDidLoad();
}

void BaseWebVC::setupView()
{
    // Layout, hideError and setupPullRefreshing use the web view unchecked, so it must be made
    // before any of them runs.
    m_webView = new WebView(view());
    Look::setBackground(view(), pullBackground);
}

void BaseWebVC::viewDidLayoutSubviews()
{
    const QRect area = view()->rect();
    m_webView->setGeometry(area);
    if (m_errorView)
        m_errorView->setGeometry(area);
    if (m_activityView) {
        // In a 400 by 800 view the centre is (199, 399) and the indicator's own centre (13, 13),
        // so it is moved to (186, 406).
        m_activityView->move(area.center() + QPoint(0, loadingOffset)
                             - m_activityView->rect().center());
    }
    if (m_pullHeader)
        m_pullHeader->setGeometry(0, 0, area.width(), pullHeaderHeight);
}

void BaseWebVC::showError()
{
    // Built on the first failure and reused for later ones.
    if (!m_errorView) {
        m_errorView = new EmptyStateView(localized("网络出错，轻触屏幕重新加载"), view());
        Look::setBackground(m_errorView, errorBackground);
        auto *retry = new QLThemeButtonBordered(localized("重新加载"));
        retry->onClick([this] { refreshCurrentWebView(); });
        m_errorView->addButton(retry);
        // As the message says, a tap anywhere on it loads the page again.
        new TapGesture(m_errorView, [this](QPointF) { refreshCurrentWebView(); });
        m_errorView->setGeometry(view()->rect());
    }
    m_errorView->show();
    m_errorView->raise();
}

void BaseWebVC::hideError()
{
    if (m_errorView)
        m_errorView->hide();
    // This also lifts the page over the pull header, so followPull and endPull have to raise the
    // header again.
    m_webView->raise();
}

void BaseWebVC::showLoading()
{
    if (!m_activityView) {
        m_activityView = new ActivityIndicator(28, Qt::gray, view());
        m_activityView->resize(28, 28);
        // Places the new indicator at once instead of waiting for the next layout pass.
        viewDidLayoutSubviews();
    }
    m_activityView->show();
    m_activityView->raise();
}

void BaseWebVC::hideLoading()
{
    if (m_activityView)
        m_activityView->hide();
}

void BaseWebVC::setupPullRefreshing()
{
    // Needs the web view, so it can be called only after setupView has run.
    m_pullHeader = new Label({}, 13, Look::secondaryText, view());
    m_pullHeader->setAlignment(Qt::AlignCenter);
    Look::setBackground(m_pullHeader, pullBackground);
    m_pullHeader->hide();
    viewDidLayoutSubviews();
    m_webView->onPull = [this](double distance) { followPull(distance); };
    m_webView->onPullEnded = [this](double distance) { endPull(distance); };
}

void BaseWebVC::followPull(double distance)
{
    // While a refresh runs, further pulling must not overwrite its text or hide the header.
    if (m_isPullRefreshing)
        return;
    // A pull of 59 still asks to pull further; from 60 on, letting go reloads.
    m_pullHeader->setText(localized(distance >= pullToRefresh ? "松开即可刷新" : "下拉可以刷新"));
    m_pullHeader->setVisible(distance > 0);
    m_pullHeader->raise();
}

void BaseWebVC::endPull(double distance)
{
    if (distance < pullToRefresh) {
        // Too short a pull hides the header, unless an earlier pull's refresh is still running.
        m_pullHeader->setVisible(m_isPullRefreshing);
        return;
    }
    // Stays set until endPullingRefreshWithSuccess or endPullingRefreshWithFail clears it.
    m_isPullRefreshing = true;
    m_pullHeader->setText(localized("正在刷新…"));
    m_pullHeader->show();
    m_pullHeader->raise();
    refreshCurrentWebView();
}

void BaseWebVC::endPullingRefreshWithSuccess()
{
    m_isPullRefreshing = false;
    if (m_pullHeader)
        m_pullHeader->hide();
}

void BaseWebVC::endPullingRefreshWithFail()
{
    endPullingRefreshWithSuccess();
}

StoreWebPage::StoreWebPage() = default;

StoreWebPage::~StoreWebPage() = default;

void StoreWebPage::viewDidLoad()
{
    // Comes first because it creates the web view that the handlers below are attached to.
    BaseWebVC::viewDidLoad();
    m_performer = WebBackCallPerformer::webBackCallPerformerOfWebVC(this);
    webView()->shouldStartLoad = [this](const WebNavigation &navigation) {
        return shouldStartLoad(navigation);
    };
    webView()->onLoadFinished = [this] { loadFinished(); };
    webView()->onLoadFailed = [this](WebLoadError error) {
        loadFailed(error == WebLoadError::Cancelled);
    };
}

void StoreWebPage::viewDidAppear()
{
    BaseWebVC::viewDidAppear();
    // A book may have gone onto the shelf elsewhere meanwhile, as from the reader.
    markShelvedBooks(*webView());
}

void StoreWebPage::refreshCurrentWebView()
{
    // Makes refresh load even when the content is neither stale nor failed.
    m_needsRefreshImmediately = true;
    refresh();
}

void StoreWebPage::refresh()
{
    if (m_isLoading) {
        // The request is dropped, not kept: left set, the flag would force a load at some later
        // refresh.
        m_needsRefreshImmediately = false;
        return;
    }
    // Reads and clears the flag in one step, so one request forces one load.
    if (std::exchange(m_needsRefreshImmediately, false)) {
        startLoad();
    } else if (m_hasLoadError) {
        startLoad();
    } else if (isContentStale()) {
        startLoad();
    }
}

void StoreWebPage::startLoad()
{
    if (url().isEmpty()) {
        m_hasLoadError = true;
        showError();
        return;
    }
    // The indicator appears for the first load and after an error. Reloading a page that has
    // already been shown leaves it in view without one.
    if (m_hasLoadError || !m_lastRefreshDate.isValid())
        showLoading();
    m_isLoading = true;
    webView()->load(QUrl(url()), loadTimeoutMs);
}

void StoreWebPage::reloadWithAddress(const QString &address)
{
    setUrl(address);
    // During a load the refresh below does nothing, and loadEnded loads the new address instead.
    // With no load running, refresh loads it right away.
    if (m_isLoading)
        m_reloadsWhenLoaded = true;
    m_needsRefreshImmediately = true;
    refresh();
}

void StoreWebPage::openStoreLink(const QString &link)
{
    auto page = std::make_unique<CommonWebVC>();
    page->setUrl(link);
    pushOnto(navigationController(), std::move(page));
}

bool StoreWebPage::shouldStartLoad(const WebNavigation &navigation)
{
    const QString link = navigation.text.isEmpty() ? navigation.url.toString() : navigation.text;
    // Tested first, since the page's own address can also satisfy isNeedPushNewWebVC and would
    // then open another screen instead of loading here.
    if (isOwnAddress(link))
        return true;
    if (link.startsWith(WebBackCallPerformer::scheme, Qt::CaseInsensitive)) {
        m_performer->handleWebBackCallWithUrl(link);
        return false;
    }
    // Navigations inside a frame stay where they are; only the main frame opens a new screen.
    if (navigation.isMainFrame && isNeedPushNewWebVC(link)) {
        openStoreLink(link);
        return false;
    }
    return true;
}

void StoreWebPage::loadFinished()
{
    m_hasLoadError = false;
    m_lastRefreshDate = QDateTime::currentDateTime();
    hideLoading();
    hideError();
    endPullingRefreshWithSuccess();
    // The page knows the online shelf only; a book put on this device's shelf may not be on it yet.
    markShelvedBooks(*webView());
    // May start a queued reload, so m_isLoading can be true again by the time loadDidFinish runs.
    loadEnded();
    loadDidFinish();
}

void StoreWebPage::loadFailed(bool isCancelled)
{
    // A load stopped with nothing in its place leaves the page as it was, but no longer loading,
    // so that the next refresh is not dropped.
    if (!isCancelled) {
        // Makes the next refresh load again even if the content is not stale.
        m_hasLoadError = true;
        showError();
    }
    hideLoading();
    endPullingRefreshWithFail();
    loadEnded();
}

void StoreWebPage::loadEnded()
{
    // Cleared before startLoad, which sets it again; the other way round, a running load would
    // count as ended.
    m_isLoading = false;
    // Several new addresses given during one load lead to a single reload, of the last one set.
    if (std::exchange(m_reloadsWhenLoaded, false))
        startLoad();
}

bool isAddressOfPage(const QString &pageAddress, const QString &link)
{
    const QUrl page(pageAddress);
    // Resolves dot segments, so "/a/../b" compares as "/b". Query and fragment are not compared,
    // so the same page with other parameters still matches.
    const QUrl target = QUrl(link).adjusted(QUrl::NormalizePathSegments);
    // A look-alike host or one behind user info must not pass for the store's own.
    if (!page.isValid() || !target.isValid() || target.isRelative() || target.host().isEmpty()
        || !target.userInfo().isEmpty())
        return false;
    const auto portOf = [](const QUrl &url) {
        // Fills in the default port, so an https address without a port equals one that spells out
        // 443.
        return url.port(url.scheme() == "https" ? httpsPort : httpPort);
    };
    return target.scheme() == page.scheme() && target.host() == page.host()
           && portOf(target) == portOf(page)
           && target.path() == page.adjusted(QUrl::NormalizePathSegments).path();
}

} // namespace ql
