#include "Reader/Host/BookReaderVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "OnlineBooks/Reading/QLOnlineReaderController.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/IdleTimer.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/PageLinks.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLAppDelegateHelper.h"

#include <utility>

namespace ql {

namespace {

constexpr int settlingMs = 200;

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

/// The model controller follows the window's new size by itself.
void forceScreenDirectionToPortrait(bool forcesPortrait)
{
    const bool isLandscape = !forcesPortrait && setting().horizonScreenRead;
    AppWindow::shared().setOrientation(isLandscape ? AppWindow::Orientation::Landscape
                                                   : AppWindow::Orientation::Portrait);
}

bool isHorizonScreenChanged()
{
    const bool isLandscape = AppWindow::shared().orientation() == AppWindow::Orientation::Landscape;
    return isLandscape != setting().horizonScreenRead;
}

} // namespace

BookReaderVC::BookReaderVC()
{
    setNavigationBarHidden(true);
}

BookReaderVC::~BookReaderVC()
{
    // A covered screen is taken off its stack without disappearing first.
    releaseBookAndDevice();
}

void BookReaderVC::viewDidLoad()
{
    m_brightnessAdjustView = new QWidget(view());
    m_brightnessAdjustView->setAttribute(Qt::WA_TransparentForMouseEvents);
    setupBrightness();
    setupTap();
    registerNotifications();
    QLBaseViewController::viewDidLoad();
}

void BookReaderVC::registerNotifications()
{
    using NotificationCenter::observe;

    // A window that has only lost the focus is still in sight, so its clock keeps going.
    observe(kApplicationWillResignActiveNotification, this, [this] { saveAsLastRead(); });
    observe(kApplicationWillTerminateNotification, this, [this] { saveAsLastRead(); });
    observe(kApplicationDidEnterBackgroundNotification, this, [this] { m_timer.stop(); });
    observe(kApplicationDidBecomeActiveNotification, this, [this] {
        if (isOnScreen())
            m_timer.start();
    });

    observe(kBookReaderNightModeChangeNotification, this, [this] { handleNightModeChange(); });
    observe(kReaderFontFailedNotification, this,
            [](const Notification &failure) { ViewUtils::showToast(failure.object.toString()); });
    observe(kBookReaderCTViewTapGestureNotification, this, [this](const Notification &tap) {
        if (m_reader && isOnScreen())
            followLink(tap.object.toString(), *m_reader);
    });
}

void BookReaderVC::viewWillAppear()
{
    IdleTimer::setDisabled(!setting().isAllowScreenClose);
    setupTheme();
    m_timer.start();
}

void BookReaderVC::viewDidAppear()
{
    QLAppDelegateHelper::sharedInstance().hideDarkModeView();
    const auto settled = [this] {
        m_isViewHierarchySetup = true;
        if (isHorizonScreenChanged())
            forceScreenDirectionToPortrait(false);
    };
    m_settling.run(
        settlingMs, [](double) {}, settled);
}

void BookReaderVC::viewWillDisappear()
{
    m_settling.cancel();
    m_isViewHierarchySetup = false;
    m_timer.stop();
    updateReadingInfoNeedsSave(Save::No);
    if (m_menuVC)
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::No);
    QLAppDelegateHelper::sharedInstance().checkAndShowDarkModeView();
    if (isLeaving())
        releaseBookAndDevice();
}

void BookReaderVC::viewDidLayoutSubviews()
{
    // The pages come first, so that the preview's jump is the one that holds.
    const QList<QWidget *> layers{m_pageViewController, m_searchPreview, m_brightnessAdjustView,
                                  m_menuVC, m_tip};
    for (QWidget *layer : layers) {
        if (layer)
            layer->setGeometry(view()->rect());
    }
}

void BookReaderVC::enterReaderVCToReadBookFromChapterIndex(BookPtr book,
                                                           std::optional<qsizetype> chapterIndex)
{
    loadViewIfNeeded();
    updateReadingInfoNeedsSave(Save::No);
    m_reader.reset();
    if (m_book)
        m_book->clearSpaceCache();
    forceScreenDirectionToPortrait(false);

    m_book = std::move(book);
    rememberBookForLaunch();
    setupReaderModelController();
    setupView(chapterIndex);
    setupBrightness();
}

void BookReaderVC::rememberBookForLaunch() const
{
    AppSetting &appSetting = AppSetting::sharedAppSetting();
    appSetting.bidToReadOnceLaunch = m_book->bid;
    appSetting.save();
}

void BookReaderVC::setupReaderModelController()
{
    m_reader = QLBaseReaderController::readerControllerForBook(m_book);
    if (!m_reader)
        m_reader = std::make_unique<QLBaseReaderController>(m_book);
    m_reader->setBookReaderVC(this);

    // A web page needs the click for its links.
    m_menuAndTurnPageTap->sharesPress = m_book->isWebBook();
}

void BookReaderVC::setupView(std::optional<qsizetype> pendingChapterIndex)
{
    dropMenu();
    closeSearchPreview();
    m_reader->setPageViewController(nullptr);
    delete m_pageViewController;

    m_pageViewController = PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
        m_reader->rcTurnPageAnimation(), view());
    if (!m_pageViewController)
        return;
    m_pageViewController->setGeometry(view()->rect());
    m_pageViewController->lower();
    m_pageViewController->show();
    connect(m_pageViewController, &PXPageViewControllerProtocol::currentPageChanged, this,
            &BookReaderVC::reloadMenu, Qt::QueuedConnection);

    m_reader->setPageViewController(m_pageViewController);
    m_reader->rcSetupWhenEnterReaderWithPendingChapterIndex(pendingChapterIndex);
    showTipWhereTapsTurn();
}

void BookReaderVC::setupTheme()
{
    if (m_reader)
        m_reader->rcReloadPageWithTextColor();
}

void BookReaderVC::setupBrightness()
{
    const double dimming = std::clamp(1 - setting().brightness, 0.0, 1.0);
    Look::setBackground(m_brightnessAdjustView, Look::withAlpha(Qt::black, dimming));
    m_brightnessAdjustView->setVisible(dimming > 0);
}

void BookReaderVC::updateReadingInfoNeedsSave(Save save)
{
    if (!m_reader)
        return;
    const std::optional<qsizetype> subIndex = m_reader->rcSubIndex();
    if (subIndex && m_reader->rcCurPageVCType() == BookPageType::Content) {
        m_book->readingChapterIndex = m_reader->rcChapterIndex();
        m_book->setReadingSubIndex(subIndex);
    }
    if (save == Save::Yes)
        m_book->save();
}

void BookReaderVC::saveAsLastRead()
{
    if (!m_book || m_hasReleased)
        return;
    m_book->lastReadDate = Clock::now();
    updateReadingInfoNeedsSave(Save::Yes);
}

void BookReaderVC::timeChanged()
{
    NotificationCenter::post(kTimeChangedNotification);
    updateReadingInfoNeedsSave(Save::Yes);
}

void BookReaderVC::handleLanguageChangeNotification()
{
    if (!m_reader)
        return;
    updateReadingInfoNeedsSave(Save::No);
    m_book->clearSpaceCache();
    m_reader->rcSetupWhenEnterReaderWithPendingChapterIndex(std::nullopt);
    reloadMenu();
}

void BookReaderVC::handleNightModeChange()
{
    setupTheme();
    reloadMenu();
    setting().save();
}

void BookReaderVC::exitBookReaderVCWithCompletionBlock(Completion completion)
{
    if (!m_book || !m_book->isTempBook) {
        saveAsLastRead();
        leave(completion);
        return;
    }

    const auto answered = [this, completion](int button) {
        if (button == 0) {
            m_book->deleteAllChapterContents();
        } else {
            m_book->isTempBook = false;
            saveAsLastRead();
            QLUserCacheManager::removeBookIdToDelete(m_book->bookId());
        }
        leave(completion);
    };
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        "喜欢这本书就加入书架吧？", "确定", "取消", "加入书架", whileAlive(this, answered));
}

void BookReaderVC::leave(const Completion &completion)
{
    AppSetting::sharedAppSetting().bidToReadOnceLaunch.reset();
    if (NavigationController *stack = navigationController())
        stack->remove(this, setting().horizonScreenRead ? Animated::No : Animated::Yes);
    forceScreenDirectionToPortrait(true);
    if (completion)
        completion(true);
}

void BookReaderVC::releaseBookAndDevice()
{
    if (std::exchange(m_hasReleased, true))
        return;
    IdleTimer::setDisabled(false);
    AppSetting::sharedAppSetting().save();
    if (!m_book)
        return;
    // An online book's position goes to the online shelf, for the reader's other devices.
    if (auto *online = dynamic_cast<QLOnlineReaderController *>(m_reader.get()))
        online->setIsInvalid(true);
    // The page stays for the screen to slide away with, but nothing is cut for it any more.
    m_reader->setPageViewController(nullptr);
    m_book->clearSpaceCache();
}

} // namespace ql
