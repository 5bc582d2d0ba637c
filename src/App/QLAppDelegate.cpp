#include "App/QLAppDelegate.h"

#include "App/Events/Inbox.h"
#include "App/Launch/CrashHandler.h"
#include "App/Launch/LaunchImageVC.h"
#include "App/Launch/Migration.h"
#include "App/TabBar/TabBarVC.h"
#include "App/Wiring/Audiobooks.h"
#include "App/Wiring/Layers.h"
#include "App/Wiring/Screens.h"
#include "App/Wiring/Services.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Network/Addresses.h"
#include "Network/HotFix/HotFixManager.h"
#include "Platform/Core/Home.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Services/NetworkAcceleration.h"
#include "Platform/Services/PerformanceMonitor.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/Overlay.h"
#include "Platform/Ui/Screen.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Guide/NewFeaturesView.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QUrlQuery>

#include <chrono>

namespace ql {

namespace {

constexpr std::chrono::hours renewalInterval(1);

/// A window that starts minimised has no first frame to wait for.
constexpr std::chrono::milliseconds longestWaitForFrame(500);

constexpr QSize windowIconSize(128, 128);
constexpr int analyticsReportPolicy = 6;

/// Says why nothing can be used and leaves the home untouched: a launch on it would sign nobody in
/// and lose whatever the reader did next.
void refuseUnwritableHome()
{
    AppWindow &window = AppWindow::shared();
    window.setRootScreen(std::make_unique<Screen>());
    window.show();
    const QString message =
        QString("墨屿小说无法在数据文件夹中写入：\n%1\n\n书架、笔记和购买记录都原样保留。"
                "请检查该文件夹的权限，或磁盘是否只读，再重新打开。")
            .arg(QDir::toNativeSeparators(Home::path()));
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        message, "退出", {}, "无法保存数据",
        [](ViewUtils::AlertButton) { QCoreApplication::quit(); });
}

/// Esc skips the launch screen.
class LaunchOverlay : public Overlay
{
public:
    explicit LaunchOverlay(LaunchImageVC *screen)
        : Overlay(Level::Launch)
        , m_screen(screen)
    {
        fillWith(this, screen);
        screen->beginAppearing();
        screen->endTransition();
    }

    void goBack() override { m_screen->skip(); }

private:
    LaunchImageVC *m_screen;
};

void setupAnalyticsSDK()
{
    Analytics::start({.appKey = Config::text("analyticsAppKey"),
                      .reportPolicy = analyticsReportPolicy,
                      .channel = ConfigDefine::ChannellName(),
                      .appVersion = ConfigDefine::appVersionName()});
    AnalyticsOnlineParameter::update(Config::contentHost());
}

NavigationController *stackInFront()
{
    const Screen *front = AppWindow::shared().activeScreen();
    NavigationController *stack = front ? front->navigationController() : nullptr;
    return stack ? stack : QLGetAppDelegate().rootNav();
}

} // namespace

QLAppDelegate::QLAppDelegate()
{
    makeCurrent();
    m_launchDelay.setSingleShot(true);
    m_launchDelay.callOnTimeout(this, [this] {
        PerformanceMonitor::mark("first frame");
        m_isLaunchFrameShown = true;
        finishLaunchingWhenReady();
    });
}

QLAppDelegate::~QLAppDelegate()
{
    delete m_launchOverlay;
}

void QLAppDelegate::applicationDidFinishLaunchingWithOptions(const OpenRequest &request)
{
    if (!Home::isWritable()) {
        refuseUnwritableHome();
        return;
    }
    m_waitingRequests.append(request);
    Wiring::registerLayers();
    showLaunchScreen();
    m_launchDelay.start(longestWaitForFrame);
    // A shelf of thousands of books takes the main thread a while to decode; the launch screen
    // shows meanwhile.
    QLUserCacheManager::readAllBooksAhead(this, [this] {
        PerformanceMonitor::mark("books read");
        m_areBooksRead = true;
        finishLaunchingWhenReady();
    });
}

void QLAppDelegate::showLaunchScreen()
{
    m_launchImageVC = new LaunchImageVC;
    m_launchOverlay = new LaunchOverlay(m_launchImageVC);

    AppWindow &window = AppWindow::shared();
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    window.show();
}

bool QLAppDelegate::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_launchDelay.isActive())
        m_launchDelay.start(0);
    return handleDrag(*event);
}

void QLAppDelegate::finishLaunchingWhenReady()
{
    if (m_isLaunchFrameShown && m_areBooksRead && !m_isLaunched)
        finishLaunching();
}

void QLAppDelegate::finishLaunching()
{
    AppWindow::shared().setWindowIcon(Images::named("AppIcon60x60", windowIconSize));
    NetworkAcceleration::start({Config::contentHost(), Config::storeHost()});
    HotFixManager::startService();
    setupUnionStyle();
    setupAnalyticsSDK();
    Wiring::setupShareSDK();
    Inbox::clear();
    // Before the shelf can show a book, or open one.
    clearChaptersForAllLocalPureTextBook();
    Wiring::presentNewUserGifts();

    createVC();
    Wiring::startServices(*this);
    Wiring::startAudiobooks();
    startTimer();
    installCrashHandler();
    setupDeepLinkSDK();
    followLifeCycle();
    doAfterHomeBackOrLaunch();

    m_isLaunched = true;
    for (const OpenRequest &request : std::exchange(m_waitingRequests, {}))
        handleRequest(request, ApplicationState::Inactive);
    PerformanceMonitor::mark("launched");
    // The launch screen stands still for its first second: the web engine starts meanwhile, so
    // that the store and the user centre, which are web pages, do not hold up the window later.
    WebView::startEngineAhead();
}

void QLAppDelegate::createVC()
{
    if (UserManager2::cachedUser()) {
        Wiring::doStartInAppPurchase();
        changeRootViewController(RootKind::TabsWithoutAnimation);
    } else {
        AppWindow::shared().setRootScreen(
            std::make_unique<NavigationController>(Wiring::makeLoginScreen()));
    }
    m_launchImageVC->showLaunchAdvertisementWithCompleteBlock(
        std::bind_front(&QLAppDelegate::launchScreenEnded, this));
}

std::unique_ptr<NavigationController> QLAppDelegate::creatSideBar()
{
    std::unique_ptr<Screen> shelf = Wiring::makeBookshelf();
    m_bookShelfVC = shelf.get();
    auto tabBar = std::make_unique<TabBarVC>(
        TabBarVC::TabScreens{std::move(shelf), Wiring::makeStoreHome(), Wiring::makeUserCentre()},
        Wiring::audiobooks());
    QLAppDelegateHelper::sharedInstance().setCurrentTabbarVC(tabBar.get());
    return std::make_unique<NavigationController>(std::move(tabBar));
}

void QLAppDelegate::launchScreenEnded(const AdvPtr &tappedAd)
{
    m_launchOverlay->remove();
    if (!m_bookShelfVC)
        return;
    if (tappedAd && isWebAddress(QUrl(tappedAd->vcGoUrl)))
        Wiring::showAd(*m_bookShelfVC, tappedAd);
    if (rootNav() && rootNav()->screens().size() == 1)
        Wiring::reopenLastBookIfWanted(*m_bookShelfVC);
    // The shelf came on screen under the launch screen, and its pop-up ad may have arrived since.
    Wiring::showPopupAdIfDue(*m_bookShelfVC);
}

void QLAppDelegate::changeRootViewController(RootKind kind)
{
    AppWindow &window = AppWindow::shared();
    switch (kind) {
    case RootKind::SexChooser:
        window.setRootScreen(Wiring::makeSexChooser(), Transition::Style::SlideFromRight);
        break;
    case RootKind::Tabs:
        window.setRootScreen(creatSideBar(), Transition::Style::SlideFromRight);
        break;
    case RootKind::TabsWithoutAnimation:
        window.setRootScreen(creatSideBar());
        break;
    }
}

void QLAppDelegate::showHepperView()
{
    if (!NewFeaturesView::isShowHelpeView())
        return;
    auto *guide = new NewFeaturesView(&AppWindow::shared());
    guide->showView();
}

void QLAppDelegate::startTimer()
{
    m_renewalTimer.callOnTimeout(&Wiring::userTokenAfreshRequest);
    m_renewalTimer.start(renewalInterval);
}

void QLAppDelegate::setupDeepLinkSDK()
{
    m_deepLinks.registerHandler("QuillaneBookDetail", [this](const QUrlQuery &parameters) {
        openBookDetail(parameters.queryItemValue("bookid", QUrl::FullyDecoded));
    });
    m_deepLinks.registerHandler("QuillaneBookSearch",
                                [this](const QUrlQuery &) { open(Destination::StoreSearch); });
}

void QLAppDelegate::open(Destination destination)
{
    push(Wiring::makeScreen(destination));
}

void QLAppDelegate::openStorePage(const QString &address)
{
    if (isWebAddress(QUrl(address)))
        push(Wiring::makeStorePage(address));
}

void QLAppDelegate::openBookDetail(const QString &bookId)
{
    push(Wiring::makeBookDetailPage(bookId));
}

void QLAppDelegate::push(std::unique_ptr<Screen> screen)
{
    if (!screen)
        ViewUtils::showToast("暂不支持");
    else
        pushOnto(stackInFront(), std::move(screen));
}

} // namespace ql
