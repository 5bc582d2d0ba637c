#include "App/TabBar/TabBarVC.h"

#include "App/TabBar/Audiobooks.h"
#include "App/TabBar/TabStrip.h"
#include "App/Wiring/Screens.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql {

namespace {

constexpr int playBarHeight = 30;
constexpr int playBarBottomMargin = 48;

void applyHostColors(Screen &screen)
{
    const QuillaneSDKMemoryStorage &host = QuillaneSDKMemoryStorage::sharedInstance();
    if (host.navBgColor.isValid() && host.navForgroundColor.isValid())
        screen.navigationBar()->setColors(host.navBgColor, host.navForgroundColor);
}

} // namespace

TabBarVC::TabBarVC(TabScreens screens, Audiobooks *audiobooks)
    // Each becomes a child screen below, which the widget tree owns.
    : m_screens{screens[0].release(), screens[1].release(), screens[2].release()}
    , m_audiobooks(audiobooks)
    , m_tabbarView(new TabStrip(view(), [this](Tab tab) { switchToIndex(tab); }))
{
    setNavigationBarHidden(true);
    for (Screen *screen : m_screens) {
        addChildScreen(screen);
        setChildScreenShown(screen, screen == selectedScreen());
    }
    m_tabbarView->raise();
    m_tabbarView->setSelectedTab(m_selectedTab);
}

TabBarVC::~TabBarVC()
{
    // A successor has taken the overlay over. Without one, as after a sign-out, nobody is told of
    // a tab bar that has gone.
    if (QLAppDelegateHelper &helper = QLAppDelegateHelper::sharedInstance();
        helper.currentTabbarVC() == this) {
        helper.hideDarkModeView();
        helper.setCurrentTabbarVC(nullptr);
    }
}

void TabBarVC::viewWillAppear()
{
    if (ConfigDefine::isRunningInSDKEnvironment()) {
        for (Screen *screen : m_screens)
            applyHostColors(*screen);
    }
    QLAppDelegateHelper::sharedInstance().checkAndShowDarkModeView();
}

void TabBarVC::viewDidLayoutSubviews()
{
    const int stripTop = height() - TabStrip::stripHeight;
    m_tabbarView->setGeometry(0, stripTop, width(), TabStrip::stripHeight);
    for (Screen *screen : m_screens)
        screen->setGeometry(0, 0, width(), m_tabbarView->isHidden() ? height() : stripTop);
    if (m_playBar)
        m_playBar->setGeometry(0, height() - playBarBottomMargin - playBarHeight, width(),
                               playBarHeight);
}

Screen *TabBarVC::selectedScreen() const
{
    return m_screens.at(static_cast<size_t>(m_selectedTab));
}

Screen *TabBarVC::activeScreen()
{
    return selectedScreen()->activeScreen();
}

void TabBarVC::switchToIndex(Tab tab)
{
    if (tab == m_selectedTab)
        return;
    Screen *previous = selectedScreen();
    m_selectedTab = tab;
    m_tabbarView->setSelectedTab(tab);
    setChildScreenShown(previous, false);
    setChildScreenShown(selectedScreen(), true);
}

void TabBarVC::sequenceChildVC()
{
    // Not by selecting each: a store page starts the web engine when it shows.
    for (Screen *screen : m_screens)
        screen->loadViewIfNeeded();
    switchToIndex(Tab::Bookshelf);
}

void TabBarVC::hiddeTabView(bool hidden)
{
    m_tabbarView->setHidden(hidden);
    viewDidLayoutSubviews();
}

bool TabBarVC::isAtBookShelf() const
{
    return m_selectedTab == Tab::Bookshelf && navigationController()->topScreen() == this
           && !AppWindow::shared().presentedScreen();
}

bool TabBarVC::isBookShelfAtTop() const
{
    return isAtBookShelf() && showTabbar();
}

bool TabBarVC::isInReaderVC() const
{
    return Wiring::holdsReader(*navigationController());
}

void TabBarVC::showBookReaderWithBookPendingChapterIndex(
    const std::shared_ptr<Book> &book, std::optional<qsizetype> pendingChapterIndex)
{
    Wiring::showReader(*navigationController(), book, pendingChapterIndex);
}

void TabBarVC::goToAudiobookZone()
{
    QLGetAppDelegate().open(Destination::AudiobookZone);
}

bool TabBarVC::showTabbar() const
{
    const AppWindow &window = AppWindow::shared();
    return !window.presentedScreen() && !window.frontModalOverlay();
}

void TabBarVC::showAudioBarWithTitlePercent(const QString &title, double progress)
{
    if (!m_audiobooks)
        return;
    removePlayerBar();
    m_playBar = m_audiobooks->makePlayBar(*this);
    m_playBar->setParent(view());
    refreshProgressTitle(progress, title);
    viewDidLayoutSubviews();
    m_playBar->show();
}

void TabBarVC::refreshProgressTitle(double progress, const QString &title)
{
    if (!m_playBar)
        return;
    if (std::exchange(m_lastTitle, title) != title)
        m_playBar->refreshViewWithTitle(title);
    m_playBar->setPaused(false);
    m_playBar->setProgress(progress);
}

void TabBarVC::changePlayButtonState(bool isPaused)
{
    if (m_playBar)
        m_playBar->setPaused(isPaused);
}

void TabBarVC::hiddePlayBar(bool hidden)
{
    if (m_playBar)
        m_playBar->setHidden(hidden);
}

void TabBarVC::closePlayBar(bool stopsPlayback)
{
    removePlayerBar();
    if (m_audiobooks)
        m_audiobooks->playBarClosed(stopsPlayback);
}

void TabBarVC::removePlayerBar()
{
    if (!m_playBar)
        return;
    m_playBar->hide();
    m_playBar->deleteLater();
    m_playBar.clear();
    m_lastTitle.clear();
}

void TabBarVC::playButtonClick(bool isPaused)
{
    m_audiobooks->setPaused(isPaused);
}

void TabBarVC::gotoPlayer()
{
    std::unique_ptr<Screen> player = m_audiobooks->makePlayer();
    closePlayBar(false);
    navigationController()->push(std::move(player));
}

} // namespace ql
