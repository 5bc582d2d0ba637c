#pragma once

#include "Shell/QLBaseViewController.h"

#include <QDateTime>

namespace ql {

class ActivityIndicator;
class Button;
class EmptyStateView;
class Label;
class WebView;
class WebBackCallPerformer;
struct WebNavigation;

/// The frame of every store page: one web view, an error view with a retry, a loading indicator
/// and a pull-to-refresh header. The engine starts when the page is first shown.
class BaseWebVC : public QLBaseViewController
{
public:
    BaseWebVC();
    ~BaseWebVC() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }

    WebView *webView() const { return m_webView; }

    /// The retry, the pull and the return to the foreground call this. The base does nothing.
    virtual void refreshCurrentWebView() {}

    /// Whether a link is to open as a new store page: it leads to the store's host, or carries the
    /// user's token.
    static bool isNeedPushNewWebVC(const QString &link);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    /// A hook for the observers of a subclass.
    virtual void registerNotificaion() {}

    void showError();
    void hideError();
    void showLoading();
    void hideLoading();
    void setupPullRefreshing();
    void endPullingRefreshWithSuccess();
    void endPullingRefreshWithFail();

private:
    void setupView();
    void followPull(double distance);
    void endPull(double distance);

    QString m_url;
    WebView *m_webView = nullptr;
    EmptyStateView *m_errorView = nullptr;
    ActivityIndicator *m_activityView = nullptr;
    Label *m_pullHeader = nullptr;
    bool m_isPullRefreshing = false;
};

/// A store page with a load cycle: it loads its address, retries after a failure, reloads when
/// asked, and hands the application's callbacks to its performer. The store home, the common page
/// and the user centre are such pages.
class StoreWebPage : public BaseWebVC
{
public:
    StoreWebPage();
    ~StoreWebPage() override;

    void refreshCurrentWebView() override;

    /// Loads if a reload is pending or the last load failed.
    void refresh();
    /// Loads the address now.
    void startLoad();

    /// The last load that ended failed, so the error shows in place of the page.
    bool hasLoadError() const { return m_hasLoadError; }
    bool isLoading() const { return m_isLoading; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

    /// Builds the address anew and reloads. A load that runs meanwhile is followed by another.
    void reloadWithAddress(const QString &address);
    void setNeedsRefreshImmediately() { m_needsRefreshImmediately = true; }

    /// Whether a link loads in place as part of this page.
    virtual bool isOwnAddress(const QString &link) const { return link == url(); }
    /// Opens a store link as a new page. The base pushes a common page.
    virtual void openStoreLink(const QString &link);
    /// Whether content shown once should load again at an appearance or refresh.
    virtual bool isContentStale() const { return false; }
    /// After the cycle's own work for a load that succeeded.
    virtual void loadDidFinish() {}

    WebBackCallPerformer &performer() { return *m_performer; }
    QDateTime lastRefreshDate() const { return m_lastRefreshDate; }

private:
    bool shouldStartLoad(const WebNavigation &navigation);
    void loadFinished();
    void loadFailed(bool isCancelled);
    void loadEnded();

    std::unique_ptr<WebBackCallPerformer> m_performer;
    bool m_hasLoadError = false;
    bool m_isLoading = false;
    bool m_needsRefreshImmediately = false;
    /// The address changed while a load ran, which is loaded when that ends.
    bool m_reloadsWhenLoaded = false;
    QDateTime m_lastRefreshDate;
};

/// Any store address, pushed by whoever has one.
class CommonWebVC : public StoreWebPage
{
public:
    CommonWebVC();

    /// The pay hand-off: the store answers with a link into the payment application, which is
    /// opened if its scheme is the configured one.
    void jumpToWXPayWithRequest(const QString &address);

protected:
    void viewDidLoad() override;
    void registerNotificaion() override;
    void handleLanguageChangeNotification() override;
    void openStoreLink(const QString &link) override;
    void loadDidFinish() override;

private:
    void handleVipBuyResultNotificaion();
};

/// The store tab: the store's home for the current user, with the search button.
class BookCityWebVC : public StoreWebPage
{
public:
    BookCityWebVC();

    void generateCurrentUrl();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void registerNotificaion() override;
    void handleLanguageChangeNotification() override;
    bool isOwnAddress(const QString &link) const override;

private:
    void userTokenAfresh();
    void changeTheme();
    void setupNavigationItem();
};

/// The user-centre tab: the store's page of the signed-in user, with a switch of accounts.
class UserCenterWebVC : public StoreWebPage
{
public:
    UserCenterWebVC();

    void generateCurrentUrl();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void registerNotificaion() override;
    void handleLanguageChangeNotification() override;
    bool isOwnAddress(const QString &link) const override;
    bool isContentStale() const override;

private:
    void refreshToken();
    void userTokenAfresh();
    void changeThemeColor();
    void setupNavigationItem();
    void changeNavBarItem();
    void switchAccount();

    Button *m_btnRight = nullptr;
};

/// Whether the link leads to the page itself: the same scheme, host, port and path, whatever the
/// query and the fragment.
bool isAddressOfPage(const QString &pageAddress, const QString &link);

} // namespace ql
