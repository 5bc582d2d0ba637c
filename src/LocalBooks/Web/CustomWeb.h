#pragma once

#include "Shell/QLBaseViewController.h"

#include <QUrl>

namespace ql {

class ActivityIndicator;
class Button;
class EmptyStateView;
class WebView;

/// A small browser for a web link of a book: the page, with refresh and history back in the bar.
/// The bar's own back button returns to the book. A page that cannot be loaded says so, with a
/// button that tries again.
class CustomWeb : public QLBaseViewController
{
public:
    explicit CustomWeb(const QUrl &url);

    const QUrl &url() const { return m_url; }
    WebView *webView() const { return m_webView; }
    bool isShowingLoadError() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupViews();
    void setupNavItem();
    void doWebRequest();
    void showLoadError();
    void hideLoadError();

    QUrl m_url;
    WebView *m_webView = nullptr;
    Button *m_refreshBtn = nullptr;
    Button *m_retreatBtn = nullptr;
    ActivityIndicator *m_loadIndicatorView = nullptr;
    EmptyStateView *m_loadError = nullptr;
};

} // namespace ql
