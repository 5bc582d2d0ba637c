#pragma once

#include "Foundation/Books/Book.h"
#include "OnlineBooks/Downloads/DownloadChoiceView.h"
#include "Shell/QLBaseViewController.h"
#include "WebStore/NetSource/SearchEngines.h"

namespace ql {

class ActivityIndicator;
class EmptyStateView;
class WebView;

/// An engine's result page for a store book's title, shown as a backdrop that takes no touch,
/// under the sheet that offers the book's chapters for download from the content server.
class WebFakeSearchVC : public QLBaseViewController, private DownloadChoiceViewDelegate
{
public:
    WebFakeSearchVC();
    ~WebFakeSearchVC() override;

    SearchEngineType searchType = SearchEngineType::Baidu;
    BookPtr book;

    QUrl searchAddress() const;
    WebView *webView() const { return m_webView; }
    bool isErrorShown() const;

    void handleErrorRefreshBtnAction();
    void handleShowDownloadChoiceGesture();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void showLoading();
    void setupTitle();
    void loadWebView();
    void showError();
    void setupDownloadChoiceView();
    void showDownloadChoice();
    void downloadChoiceViewDidSelectChoice(DownloadChoiceView *view, qsizetype count) override;

    WebView *m_webView = nullptr;
    QWidget *m_touchCatcher = nullptr;
    ActivityIndicator *m_loadingView = nullptr;
    EmptyStateView *m_errorPageView = nullptr;
};

} // namespace ql
