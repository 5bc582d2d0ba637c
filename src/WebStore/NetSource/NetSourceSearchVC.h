#pragma once

#include "Network/Downloads/ResumableDownload.h"
#include "Shell/QLBaseViewController.h"
#include "WebStore/NetSource/NetSourceDownloadItem.h"
#include "WebStore/NetSource/SearchEngines.h"

namespace ql {

class ActivityIndicator;
class Button;
class EmptyStateView;
class WebView;
struct WebNavigation;

/// Searches the open web for a book file: an engine's result page for the words and "小说下载",
/// browsed freely with back and forward. Every navigation is probed with one HEAD request; a link
/// that leads to a book file is offered for download, one at a time, and goes to the net-source
/// downloads, which outlive the screen. A page that cannot be loaded says so, with a retry.
class NetSourceSearchVC : public QLBaseViewController
{
public:
    NetSourceSearchVC();
    ~NetSourceSearchVC() override;

    /// Set before the screen is shown: the engine, 1 to 3, and the words, which may be empty.
    SearchEngineType searchType = SearchEngineType::Baidu;
    QString searchKey;

    /// The engine's address for the words.
    QUrl searchAddress() const;

    WebView *webView() const { return m_webView; }
    /// A page that did not come: the error page stands over the web view, above the tool bar.
    bool isErrorShown() const;
    bool hasCatchFileDownload() const { return m_hasCatchFileDownload; }

    void webViewShouldStartLoadWithRequestNavigationType(const QUrl &address);
    void askUserOpenOrDownloadPathResponse(const QString &address,
                                           const ResumableDownload::Probe &response);
    void downloadFileWithPathResponse(const QString &address,
                                      const ResumableDownload::Probe &response);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupTitle();
    void setupWebView();
    void setupToolBar();
    void showLoading();
    void hideLoading();
    void loadRequestedAddress();
    void showError();
    void retryLoad();
    bool isErrorOverShownPage() const;
    void updateToolBar();
    void startDownloadItem(const NetSourceDownloadItemPtr &item);
    void showLoadingViewOfItem(const NetSourceDownloadItemPtr &item);

    WebView *m_webView = nullptr;
    ActivityIndicator *m_activityView = nullptr;
    EmptyStateView *m_errorPageView = nullptr;
    QWidget *m_toolBar = nullptr;
    Button *m_backBtn = nullptr;
    Button *m_forwardBtn = nullptr;
    Button *m_downloadCentreBtn = nullptr;
    bool m_hasCatchFileDownload = false;
    /// The page that the last navigation asked for, which the retry asks for again.
    QUrl m_requestedAddress;
};

} // namespace ql
