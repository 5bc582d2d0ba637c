#pragma once

#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Web/WebView.h"

namespace ql {

class ActivityIndicator;
class EmptyStateView;
class ErrorPanel;

/// The one page of a book that shows itself as web pages (CHM, HTML): a web view over the whole
/// reader, a turning indicator while a page loads, and a message in place of the view when there
/// is nothing to show. The engine starts when the page is first painted.
class WebBookPage : public BookPageVC
{
public:
    /// With a provider, the view loads nothing but the book's own "itss://" pages.
    explicit WebBookPage(WebView::ResourceProvider provider, QWidget *parent = nullptr);

    WebView &webView() { return *m_webView; }
    const WebView &webView() const { return *m_webView; }

    void startLoadingIndicator();
    void stopLoadingIndicator();

    /// Covers the view with the message and a picture; an empty one uncovers it.
    void showMessage(const QString &message);
    const QString &message() const { return m_message; }

    /// Covers the view with the error view of a page that cannot be shown, whose button tries it
    /// again; the next message, or an empty one, takes it away.
    void showPageError(std::function<void()> retry);
    bool isShowingPageError() const { return m_pageError != nullptr; }

    void reloadPage() override {}
    QImage picture() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    WebView *m_webView;
    ActivityIndicator *m_loadIndicatorView;
    EmptyStateView *m_emptyState = nullptr;
    ErrorPanel *m_pageError = nullptr;
    QString m_message;
};

} // namespace ql
