/*
 * Shows a partner's web page and reports through completionBlock how it ended. The handlers set in
 * viewDidLoad() watch each navigation and load, and all final outcomes pass through end(), which
 * lets only the first one out. A load ahead of showing is reported separately and leaves the page
 * able to end later.
 */
#include "Partners/Pages/WebVCForThirdStackRoom.h"

#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/PressSettle.h"
#include "Platform/Web/WebView.h"

#include <QUrlQuery>

namespace ql {

namespace {

constexpr int loadTimeoutMs = 15'000;

} // namespace

// The query is cut off first, so a marker that is merely passed along, as in
// "/login?back=/QuillaneWoRead", does not count.
bool leadsToReturnMarker(const QUrl &address)
{
    const QString beforeQuery = address.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString encoded = QString::fromLatin1(QByteArray(kPartnerReturnMarker.data()).toBase64());
    return beforeQuery.contains(kPartnerReturnMarker)
           || beforeQuery.contains(QUrl::fromPercentEncoding(encoded.toLatin1()))
           || beforeQuery.contains(encoded);
}

// Ignores the fragment, but not the case of the path. A port that is written out differs from one
// left to the default, since port() gives -1 for the latter.
bool isSameAddress(const QUrl &one, const QUrl &other)
{
    const auto normal = [](const QUrl &url) {
        return std::tuple(url.scheme().toLower(), url.host().toLower(), url.port(),
                          url.path(QUrl::FullyDecoded),
                          QUrlQuery(url).toString(QUrl::FullyDecoded));
    };
    return normal(one) == normal(other);
}

WebVCForThirdStackRoom::WebVCForThirdStackRoom() = default;

// Last chance to report: does nothing when the page has already ended.
WebVCForThirdStackRoom::~WebVCForThirdStackRoom()
{
    end(PartnerPageEnd::Left);
}

void WebVCForThirdStackRoom::viewDidLoad()
{
    BaseWebVC::viewDidLoad();
    webView()->shouldStartLoad = [this](const WebNavigation &navigation) {
        return webViewShouldStartLoadWithRequestNavigationType(navigation);
    };
    webView()->onLoadFinished = [this] { webViewDidFinishLoad(); };
    webView()->onLoadFailed = [this](WebLoadError error) { webViewDidFailLoadWithError(error); };
    // Read only here, so settleBeforeSpending() has no effect once the view is built.
    if (m_spends) {
        m_spendingSettle = new PressSettle(webView());
        webView()->onLoadStarted = [this] { m_spendingSettle->setPriceShown(false); };
    }
    // Comes last, so that the handlers above see the first navigation too.
    startLoad();
}

void WebVCForThirdStackRoom::viewDidAppear()
{
    BaseWebVC::viewDidAppear();
    if (m_spendingSettle)
        m_spendingSettle->setShown(true);
}

void WebVCForThirdStackRoom::viewWillDisappear()
{
    BaseWebVC::viewWillDisappear();
    if (m_spendingSettle)
        m_spendingSettle->setShown(false);
}

void WebVCForThirdStackRoom::viewDidDisappear()
{
    BaseWebVC::viewDidDisappear();
    // Gone back past the page: the user has left it.
    const NavigationController *stack = navigationController();
    if (!stack || !stack->screens().contains(this))
        end(PartnerPageEnd::Left);
}

void WebVCForThirdStackRoom::startLoad()
{
    if (url().isEmpty()) {
        showError();
        return;
    }
    showLoading();
    webView()->load(QUrl(url()), loadTimeoutMs);
}

void WebVCForThirdStackRoom::refreshCurrentWebView()
{
    hideError();
    startLoad();
}

void WebVCForThirdStackRoom::startLoadUnshown()
{
    loadViewIfNeeded();
    webView()->startUnshown();
}

bool WebVCForThirdStackRoom::webViewShouldStartLoadWithRequestNavigationType(
    const WebNavigation &navigation)
{
    // Tested before the marker, so a start address that itself holds the marker can load instead
    // of ending the page.
    if (isSameAddress(navigation.url, QUrl(url())))
        return true;
    if (navigation.isMainFrame && leadsToReturnMarker(navigation.url)) {
        end(PartnerPageEnd::ReachedMarker);
        return false;
    }
    return true;
}

void WebVCForThirdStackRoom::webViewDidFinishLoad()
{
    hideLoading();
    hideError();
    if (m_spendingSettle)
        m_spendingSettle->setPriceShown(true);
    // Calls the block directly and not through end(), which would use it up. A load that was
    // redirected elsewhere is not reported.
    if (!isShown() && isSameAddress(webView()->url(), QUrl(url())) && completionBlock)
        completionBlock(PartnerPageEnd::LoadedUnshown);
}

void WebVCForThirdStackRoom::webViewDidFailLoadWithError(WebLoadError error)
{
    // A load that the page refused, as at the marker, or that another replaced, is no failure.
    if (error == WebLoadError::Cancelled)
        return;
    hideLoading();
    showError();
    // A shown page stays open with its error, so that the user can load it again.
    if (!isShown())
        end(PartnerPageEnd::FailedUnshown);
}

// A page covered by another screen still counts as shown.
bool WebVCForThirdStackRoom::isShown() const
{
    return navigationController() != nullptr;
}

// The flag is set and the block moved out before the call, so the block may close or destroy the
// page without being run twice.
void WebVCForThirdStackRoom::end(PartnerPageEnd end)
{
    if (std::exchange(m_hasEnded, true))
        return;
    if (const auto block = std::exchange(completionBlock, {}))
        block(end);
}

} // namespace ql
