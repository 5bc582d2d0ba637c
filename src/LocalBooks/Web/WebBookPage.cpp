/*
 * Stacks a web view, an indicator, a message and an error panel on one page and decides which of
 * them is seen. showMessage() and showPageError() replace each other: both first clear what the
 * other put up, so at most one of them covers the web view. Callers start and stop the indicator,
 * but either cover also stops it.
 */
#include "LocalBooks/Web/WebBookPage.h"

#include "Foundation/Reader/Theme.h"
#include "PageEngine/Pages/ErrorPanel.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int indicatorDiameter = 32;

} // namespace

WebBookPage::WebBookPage(WebView::ResourceProvider provider, QWidget *parent)
    : BookPageVC(parent)
    , m_webView(provider ? new WebView(std::move(provider), this) : new WebView(this))
    , m_loadIndicatorView(new ActivityIndicator(indicatorDiameter, Qt::gray, this))
{
    // Qt then does not clear the background, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_loadIndicatorView->hide();
}

void WebBookPage::startLoadingIndicator()
{
    m_loadIndicatorView->show();
    m_loadIndicatorView->raise();
}

void WebBookPage::stopLoadingIndicator()
{
    m_loadIndicatorView->hide();
}

void WebBookPage::showMessage(const QString &message)
{
    // The pointer is cleared as the panel is deleted, since resizeEvent() and isShowingPageError()
    // go by it.
    delete std::exchange(m_pageError, nullptr);
    m_message = message;
    m_webView->setVisible(message.isEmpty());
    if (message.isEmpty()) {
        delete std::exchange(m_emptyState, nullptr);
        return;
    }
    stopLoadingIndicator();
    if (!m_emptyState)
        m_emptyState = new EmptyStateView(message, this);
    m_emptyState->setText(message);
    m_emptyState->setGeometry(rect());
    m_emptyState->show();
}

void WebBookPage::showPageError(std::function<void()> retry)
{
    // Removes an earlier message or panel, but also shows the web view, so the hide has to come
    // after it.
    showMessage({});
    m_webView->hide();
    stopLoadingIndicator();
    // The page is drawn on white whatever the reader's theme, so its error view is too.
    m_pageError = new ErrorPanel(std::move(retry), this);
    m_pageError->setupTheme(Theme());
    m_pageError->setupSTText();
    m_pageError->setGeometry(rect());
    m_pageError->show();
}

QImage WebBookPage::picture()
{
    return grab().toImage();
}

void WebBookPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void WebBookPage::resizeEvent(QResizeEvent *)
{
    m_webView->setGeometry(rect());
    if (m_emptyState)
        m_emptyState->setGeometry(rect());
    if (m_pageError)
        m_pageError->setGeometry(rect());
    QRect indicator(0, 0, indicatorDiameter, indicatorDiameter);
    indicator.moveCenter(rect().center());
    m_loadIndicatorView->setGeometry(indicator);
}

} // namespace ql
