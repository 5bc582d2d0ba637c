#include "LocalBooks/Web/CustomWeb.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/ActivityIndicator.h"

namespace ql {

namespace {

constexpr int indicatorDiameter = 32;
constexpr int barButtonWidth = 44;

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
        navigationBar()->setTitle(m_webView->title());
    };
    m_webView->onLoadFailed = [this](WebLoadError) { m_loadIndicatorView->hide(); };
}

void CustomWeb::setupNavItem()
{
    m_refreshBtn = Button::withIcon("webreader_refresh", "刷新");
    m_retreatBtn = Button::withIcon("webreader_back", "后退");
    for (Button *button : {m_refreshBtn, m_retreatBtn})
        button->setFixedWidth(barButtonWidth);
    m_refreshBtn->onClick([this] {
        m_loadIndicatorView->show();
        m_webView->reload();
    });
    m_retreatBtn->onClick([this] {
        if (!m_webView->canGoBack())
            return;
        m_loadIndicatorView->show();
        m_webView->goBack();
    });
    navigationBar()->setRightItems({m_retreatBtn, m_refreshBtn});
}

void CustomWeb::doWebRequest()
{
    m_loadIndicatorView->show();
    m_webView->load(m_url);
}

void CustomWeb::viewDidLayoutSubviews()
{
    m_webView->setGeometry(view()->rect());
    QRect indicator(0, 0, indicatorDiameter, indicatorDiameter);
    indicator.moveCenter(view()->rect().center());
    m_loadIndicatorView->setGeometry(indicator);
    m_loadIndicatorView->raise();
}

} // namespace ql
