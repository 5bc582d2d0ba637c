/*
 * Puts the three kinds of store page on the load cycle of StoreWebPage: each has its address in
 * place, starts its first load in viewDidLoad() and afterwards reloads on notifications. The two
 * tabs ask StoreAddress for a fresh address whenever the token or the language changes, while the
 * common page keeps the address it was given and edits only the language flag in it. A store link
 * opened from a common page becomes either a payment request or another common page on the stack.
 */
#include "Account/Manager/AccountManager.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/StoreAddresses.h"
#include "Platform/Core/ApplicationOwned.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Web/WebView.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Search/SearchVC.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

// The store's home tab, the user-centre tab and the common page that any screen pushes.

namespace ql {

namespace {

/// Content of the user centre that is this old is loaded again when the tab shows.
constexpr qint64 userCentreFreshSeconds = 5;
/// A page pushed over the search screen keeps only one page between them, unless the stack is
/// already this deep.
constexpr qsizetype deepStack = 4;

QString scriptFlag()
{
    return AppSetting::sharedAppSetting().appLanguage() == AppLanguage::TraditionalChinese ? "1"
                                                                                           : "0";
}

/// The store's own scheme, host and port: only its links may hand a payment over.
bool isStoreAddress(const QUrl &address)
{
    const QUrl store(Config::storeHost());
    // A port that is not written reads as -1 on both sides, so an address that spells out the
    // default port does not match a store host without one.
    return address.scheme() == store.scheme() && address.host() == store.host()
           && address.port(-1) == store.port(-1);
}

} // namespace

CommonWebVC::CommonWebVC() = default;

void CommonWebVC::viewDidLoad()
{
    StoreWebPage::viewDidLoad();
    // Loads whatever setUrl() was given, so the address has to be set before the page is pushed.
    startLoad();
    setupPullRefreshing();
}

void CommonWebVC::registerNotificaion()
{
    // A reported share changed something on the server, such as a task done: show it now.
    NotificationCenter::observe(KCommonWebVCRefresh, this, [this] { refreshCurrentWebView(); });
    // Unlike the observer above, this loads only when a reload is pending or the last load failed,
    // so a page that is being read stays as it is.
    NotificationCenter::observe(KUserTokenChanged, this, [this] { refresh(); });
    NotificationCenter::observe(kUserMayBuyVIPNotification, this,
                                [this] { handleVipBuyResultNotificaion(); });
}

void CommonWebVC::handleVipBuyResultNotificaion()
{
    // The coins page stays for another purchase, with the balance that this one changed.
    if (url().contains(StoreAddress::payWayPath)) {
        refreshCurrentWebView();
        return;
    }
    // Only the VIP page itself leaves; whatever covers it stays.
    if (!url().contains(StoreAddress::vipPath))
        return;
    if (NavigationController *stack = navigationController())
        stack->remove(this);
}

// Rewrites the flag in place or appends it. For Traditional Chinese, "/book?id=7&isft=0" becomes
// "/book?id=7&isft=1", "/book?id=7" gains "&isft=1" and "/book" gains "?isft=1".
void CommonWebVC::handleLanguageChangeNotification()
{
    const QString pair = "isft=" + scriptFlag();
    QString address = url();
    if (address.contains("isft=1"))
        address.replace("isft=1", pair);
    else if (address.contains("isft=0"))
        address.replace("isft=0", pair);
    else
        address += (address.contains('?') ? '&' : '?') + pair;
    reloadWithAddress(address);
}

void CommonWebVC::openStoreLink(const QString &link)
{
    // Both conditions count: the same path on a foreign host opens as an ordinary page and starts
    // no payment.
    if (link.contains("/Trade/WxWapPay") && isStoreAddress(QUrl(link))) {
        jumpToWXPayWithRequest(link);
        return;
    }
    NavigationController *stack = navigationController();
    if (!stack)
        return;
    auto page = std::make_unique<CommonWebVC>();
    page->setUrl(link);
    // Taken before the push, so the new page is not in the list and the loop below cannot remove
    // it.
    const QList<Screen *> screens = stack->screens();
    // The exact type is compared, so a class derived from SearchVC would not count as the search
    // screen.
    const auto search = std::find_if(screens.begin(), screens.end(), [](Screen *screen) {
        return typeid(*screen) == typeid(SearchVC);
    });
    stack->push(std::move(page));
    if (search == screens.end() || screens.size() > deepStack)
        return;
    // Keep the search screen and one page above it, so that going back soon reaches the search.
    const qsizetype kept = std::min<qsizetype>(search - screens.begin() + 2, screens.size());
    // With home, search, A and B on the stack, the search is at index 1 and three screens are
    // kept, so B goes and the new page lies above A. With only home and search, nothing is
    // removed. This page may itself be among those removed, which is why the loop works on local
    // variables alone.
    for (qsizetype i = kept; i < screens.size(); ++i)
        stack->remove(screens[i], Animated::No);
}

void CommonWebVC::loadDidFinish()
{
    // The title arrives later, when the page may already have been closed, so the answer is tied
    // to the page's life.
    webView()->evaluate("document.title", whileAlive(this, [this](const QVariant &title) {
                            setTitle(localized(title.toString()));
                        }));
}

// Asks the store for the payment link without following it: the target of the redirect is read
// from the reply and handed to the system.
void CommonWebVC::jumpToWXPayWithRequest(const QString &address)
{
    ViewUtils::showProgressView();
    // One manager serves the payments of all common pages; it is made at the first payment and
    // outlives the page that asked.
    static auto *const network = giveToTheApplication(new QNetworkAccessManager);
    QNetworkRequest request{QUrl(address)};
    // With the manual policy the reply finishes at the redirect itself and offers its target as an
    // attribute.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network->get(request);
    // Only the reply is captured, so the page may close meanwhile. The signal also comes after a
    // failure, so the progress view goes away then too, and an empty target opens nothing.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply] {
        reply->deleteLater();
        ViewUtils::hideProgressView();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        // Only the payment application's own links leave the application; the token stays here.
        if (!target.isEmpty() && target.scheme() == Config::text("payApplicationScheme"))
            QDesktopServices::openUrl(target);
    });
}

BookCityWebVC::BookCityWebVC() = default;

void BookCityWebVC::viewDidLoad()
{
    StoreWebPage::viewDidLoad();
    setupNavigationItem();
    generateCurrentUrl();
    startLoad();
    setupPullRefreshing();
}

void BookCityWebVC::viewWillAppear()
{
    setTitle(localized("墨屿书城"));
    // This tab does not override isContentStale(), so showing it again loads only after a failure
    // or when a reload is pending.
    refresh();
}

void BookCityWebVC::registerNotificaion()
{
    NotificationCenter::observe(KUserTokenChanged, this, [this] { userTokenAfresh(); });
    NotificationCenter::observe(kQLAppThemeChangedNotification, this, [this] { changeTheme(); });
}

void BookCityWebVC::generateCurrentUrl()
{
    setUrl(StoreAddress::home());
}

void BookCityWebVC::userTokenAfresh()
{
    // The address is asked for again because the one in url() was built before the token changed.
    reloadWithAddress(StoreAddress::home());
}

void BookCityWebVC::handleLanguageChangeNotification()
{
    reloadWithAddress(StoreAddress::home());
}

bool BookCityWebVC::isOwnAddress(const QString &link) const
{
    // Compares without query and fragment, so a link to the home page with other parameters loads
    // in this tab instead of opening a new page.
    return isAddressOfPage(url(), link);
}

void BookCityWebVC::setupNavigationItem()
{
    auto *search = Button::withIcon("newsearch", localized("搜索"));
    search->onClick([] { QLGetAppDelegate().open(Destination::StoreSearch); });
    navigationBar()->setRightItems({search});
    // Has to follow setRightItems(), because changeTheme() finds the button among the children of
    // the navigation bar.
    changeTheme();
}

void BookCityWebVC::changeTheme()
{
    for (auto *button : navigationBar()->findChildren<Button *>())
        button->setColor(QLAppThemeManager::shareManager().colorForButton());
}

UserCenterWebVC::UserCenterWebVC()
{
    // Observed from construction on, so an overdue token is renewed even if this tab has never
    // been shown.
    NotificationCenter::observe(KUserTokenOverdue, this, [this] { refreshToken(); });
}

void UserCenterWebVC::refreshToken()
{
    // The renewal tells of the new token, which this page then loads with.
    UserManager2::refreshUserToken();
}

void UserCenterWebVC::viewDidLoad()
{
    StoreWebPage::viewDidLoad();
    generateCurrentUrl();
    // Creates m_btnRight, which the appearance, theme and language handlers use without a check,
    // so it has to run before any of them.
    setupNavigationItem();
    startLoad();
    setupPullRefreshing();
}

void UserCenterWebVC::viewWillAppear()
{
    changeNavBarItem();
    refresh();
}

void UserCenterWebVC::registerNotificaion()
{
    NotificationCenter::observe(KUserTokenChanged, this, [this] { userTokenAfresh(); });
    NotificationCenter::observe(kQLAppThemeChangedNotification, this,
                                [this] { changeThemeColor(); });
}

void UserCenterWebVC::generateCurrentUrl()
{
    setUrl(StoreAddress::userCentre());
}

void UserCenterWebVC::userTokenAfresh()
{
    reloadWithAddress(StoreAddress::userCentre());
}

void UserCenterWebVC::handleLanguageChangeNotification()
{
    m_btnRight->setText(localized("切换账号"));
    reloadWithAddress(StoreAddress::userCentre());
}

bool UserCenterWebVC::isOwnAddress(const QString &link) const
{
    return isAddressOfPage(url(), link);
}

bool UserCenterWebVC::isContentStale() const
{
    // The date is checked first because secsTo() gives 0 for an invalid one, which would pass for
    // fresh. Content refreshed 5 seconds ago is kept; after 6 seconds it counts as stale.
    return !lastRefreshDate().isValid()
           || lastRefreshDate().secsTo(QDateTime::currentDateTime()) > userCentreFreshSeconds;
}

void UserCenterWebVC::setupNavigationItem()
{
    m_btnRight = new Button(localized("切换账号"), navigationBar());
    // Stays hidden until changeNavBarItem() knows at the first appearance whether the button
    // belongs there.
    m_btnRight->hide();
    m_btnRight->setFontSize(16);
    m_btnRight->onClick([this] { switchAccount(); });
    changeThemeColor();
}

void UserCenterWebVC::changeNavBarItem()
{
    setTitle(localized("用户中心"));
    // In the SDK environment the button is left out of the bar and hidden, but it still exists,
    // since the theme and language handlers go on using it.
    if (ConfigDefine::isRunningInSDKEnvironment())
        navigationBar()->setRightItems({});
    else
        navigationBar()->setRightItems({m_btnRight});
    m_btnRight->setHidden(ConfigDefine::isRunningInSDKEnvironment());
}

void UserCenterWebVC::changeThemeColor()
{
    m_btnRight->setColor(QLAppThemeManager::shareManager().colorForButton());
}

void UserCenterWebVC::switchAccount()
{
    RootTabBar *tabBar = QLAppDelegateHelper::sharedInstance().currentTabbarVC();
    // The play bar is closed before the login opens, and only if there is a tab bar and the play
    // bar is showing.
    if (tabBar && QLAudioDataManager::defaultManager().isShowPlayBar)
        tabBar->closePlayBar(true);
    QLGetAppDelegate().open(Destination::Login);
}

} // namespace ql
