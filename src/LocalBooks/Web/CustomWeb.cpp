/*
 * Shows one web address in a view controller, with a busy indicator and an error view laid over
 * the page. viewDidLoad() builds the views and their callbacks first, then the bar buttons, and
 * only then starts the load, so that its first events find their handlers. From there on the
 * callbacks drive the overlays, and a retry goes back through doWebRequest().
 */
#include "LocalBooks/Web/CustomWeb.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Theme/ThemedControls.h"

namespace ql {

namespace {

constexpr int indicatorDiameter = 32;
constexpr int barButtonWidth = 44;
/// A site that has not answered by then is taken for one that cannot be reached.
constexpr int loadTimeoutMs = 30'000;

} // namespace

CustomWeb::CustomWeb(const QUrl &url)
    : m_url(url)
{}

void CustomWeb::viewDidLoad()
{
    setupViews();
    setupNavItem();
    doWebRequest();
    QLBaseViewController::viewDidLoad();
}

void CustomWeb::setupViews()
{
    m_webView = new WebView(view());
    m_loadIndicatorView = new ActivityIndicator(indicatorDiameter, Qt::gray, view());
    m_webView->onLoadStarted = [this] { m_loadIndicatorView->show(); };
    m_webView->onLoadFinished = [this] {
        m_loadIndicatorView->hide();
        hideLoadError();
        navigationBar()->setTitle(m_webView->title());
    };
    m_webView->onLoadFailed = [this](WebLoadError error) {
        m_loadIndicatorView->hide();
        // The view draws nothing for a page that did not come.
        if (error != WebLoadError::Cancelled)
            showLoadError();
    };
}

// The error view is made at the first failure and then reused. It is raised because it shares its
// parent with the page that it has to cover.
void CustomWeb::showLoadError()
{
    if (!m_loadError) {
        m_loadError = new EmptyStateView(localized("网页无法加载，请检查网络后重试"), view());
        auto *retry = new QLThemeButtonBordered(localized("重新加载"));
        retry->onClick([this] { doWebRequest(); });
        m_loadError->addButton(retry);
        m_loadError->setGeometry(view()->rect());
    }
    m_loadError->show();
    m_loadError->raise();
}

void CustomWeb::hideLoadError()
{
    if (m_loadError)
        m_loadError->hide();
}

bool CustomWeb::isShowingLoadError() const
{
    return m_loadError && m_loadError->isVisible();
}

void CustomWeb::setupNavItem()
{
    m_refreshBtn = Button::withIcon("webreader_refresh", "刷新");
    m_retreatBtn = Button::withIcon("webreader_back", "后退");
    for (Button *button : {m_refreshBtn, m_retreatBtn})
        button->setFixedWidth(barButtonWidth);
    m_refreshBtn->onClick([this] {
        // After a failure the first address is loaded anew, by the same path as the retry button,
        // which also takes the error view away; otherwise the current page is reloaded.
        if (isShowingLoadError()) {
            doWebRequest();
            return;
        }
        m_loadIndicatorView->show();
        m_webView->reload();
    });
    m_retreatBtn->onClick([this] {
        // Without history no load would start, and the indicator shown below would have no finish
        // to hide it.
        if (!m_webView->canGoBack())
            return;
        m_loadIndicatorView->show();
        m_webView->goBack();
    });
    navigationBar()->setRightItems({m_retreatBtn, m_refreshBtn});
}

void CustomWeb::doWebRequest()
{
    hideLoadError();
    m_loadIndicatorView->show();
    m_loadIndicatorView->raise();
    m_webView->load(m_url, loadTimeoutMs);
}

void CustomWeb::viewDidLayoutSubviews()
{
    // Needs the views made in viewDidLoad(); only the error view may still be missing.
    m_webView->setGeometry(view()->rect());
    if (m_loadError)
        m_loadError->setGeometry(view()->rect());
    QRect indicator(0, 0, indicatorDiameter, indicatorDiameter);
    // In a view of 400 by 300 the indicator's top left corner lands at 184, 134.
    indicator.moveCenter(view()->rect().center());
    m_loadIndicatorView->setGeometry(indicator);
    m_loadIndicatorView->raise();
}

} // namespace ql
