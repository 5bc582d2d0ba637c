/*
 * Hosts the reading of one book at a time. Entering a book builds a model controller for it, then
 * a page view for the chosen animation, and ties the two together; jumps, menu, speech and search
 * then work on that pair. m_position, m_input, m_menu and m_search hold the parts that outlast a
 * change of book. Appearing and disappearing start and stop the reading clock and the taking of
 * taps, and releaseBookAndDevice ends it all once, whichever way the screen goes.
 */
#include "Reader/Host/BookReaderVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/IdleTimer.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/PageBookMarks.h"
#include "Reader/Host/PageLinks.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Reader/Settings/QLReaderSettingVC.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLAppDelegateHelper.h"

#include <QKeyEvent>

#include <utility>

namespace ql {

namespace {

// Milliseconds from the screen's appearance to the check of its orientation, and from a turn of
// the window until taps count again.
constexpr int settlingMs = 200;
constexpr int turnSettlingMs = 1000;

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

/// The model controller follows the window's new size by itself.
void forceScreenDirectionToPortrait(bool forcesPortrait)
{
    // Landscape needs both the setting and a caller that does not force portrait, as leave does.
    const bool isLandscape = !forcesPortrait && setting().horizonScreenRead;
    AppWindow::shared().setOrientation(isLandscape ? AppWindow::Orientation::Landscape
                                                   : AppWindow::Orientation::Portrait);
}

// Compares the window with the setting, which may have been changed while another screen covered
// this one.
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
    // This layer lies over the whole screen, and would otherwise swallow the taps meant for the
    // page.
    m_brightnessAdjustView->setAttribute(Qt::WA_TransparentForMouseEvents);
    setupBrightness();
    registerNotifications();
    QLBaseViewController::viewDidLoad();
}

void BookReaderVC::registerNotifications()
{
    using NotificationCenter::observe;
    observe(kBookReaderNightModeChangeNotification, this, [this] { handleNightModeChange(); });
    observe(kReaderFontFailedNotification, this,
            [](const Notification &failure) { ViewUtils::showToast(failure.object.toString()); });
    observe(kBookReaderCTViewTapGestureNotification, this, [this](const Notification &tap) {
        // A reader that is covered, or has no book yet, ignores taps on links.
        if (m_reader && isOnScreen())
            followLink(tap.object.toString(), *m_reader);
    });
}

void BookReaderVC::viewWillAppear()
{
    // Applied at every appearance, since the setting may have changed while this screen was
    // covered.
    IdleTimer::setDisabled(!setting().isAllowScreenClose);
    setupTheme();
    m_position.startClock();
}

void BookReaderVC::viewDidAppear()
{
    QLAppDelegateHelper::sharedInstance().hideDarkModeView();
    // Used as a plain delay: the step does nothing and only the end matters.
    m_settling.run(
        settlingMs, [](double) {}, [this] { turnIfAskedThenAcceptTaps(); });
}

/// A window that turns moves every place under the reader's finger: a tap aimed at what was there
/// a moment ago, such as the back arrow of the settings screen that has just closed, would turn
/// the page away from the one being read. So the turned page takes taps only once it has stood
/// still for a while.
void BookReaderVC::turnIfAskedThenAcceptTaps()
{
    if (!isHorizonScreenChanged()) {
        m_input.acceptTaps(true);
        return;
    }
    m_input.acceptTaps(false);
    forceScreenDirectionToPortrait(false);
    m_turnSettling.run(
        turnSettlingMs, [](double) {}, [this] { m_input.acceptTaps(true); });
}

void BookReaderVC::viewWillDisappear()
{
    // Both delays are cancelled before taps are refused, or one that ended later would accept them
    // again on a screen out of sight.
    m_settling.cancel();
    m_turnSettling.cancel();
    m_input.acceptTaps(false);
    m_position.stopClock();
    // Comes before releaseBookAndDevice, which takes the reader away from m_position.
    m_position.updateReadingInfoNeedsSave(Save::No);
    if (QLReaderMenuVC *menu = m_menu.menuVC())
        menu->hideWithAnimatedCompletionBlock(Animated::No);
    QLAppDelegateHelper::sharedInstance().checkAndShowDarkModeView();
    // A screen that is merely covered keeps its book and page for the return.
    if (isLeaving())
        releaseBookAndDevice();
}

void BookReaderVC::viewDidLayoutSubviews()
{
    // The pages come first, so that the preview's jump is the one that holds.
    const QList<QWidget *> layers{m_pageViewController, m_search.searchPreview(),
                                  m_brightnessAdjustView, m_menu.menuVC(), m_tip};
    // Later entries lie no deeper in the handling: each gets the same full rectangle, and those
    // that do not exist at the moment are skipped.
    for (QWidget *layer : layers) {
        if (layer)
            layer->setGeometry(view()->rect());
    }
}

void BookReaderVC::enterReaderVCToReadBookFromChapterIndex(BookPtr book,
                                                           std::optional<qsizetype> chapterIndex)
{
    // The brightness layer is made in viewDidLoad and used by setupBrightness below, so the view
    // must exist even if the screen has not been shown.
    loadViewIfNeeded();
    m_position.updateReadingInfoNeedsSave(Save::No);
    // m_position is given a bare pointer to the reader, so it lets go before the reader is
    // destroyed. The old book's place is updated before that, while its reader still exists.
    m_position.setReader(nullptr);
    m_reader.reset();
    if (m_book)
        m_book->clearSpaceCache();
    forceScreenDirectionToPortrait(false);

    m_book = std::move(book);
    ReadingPosition::rememberBookForLaunch(*m_book);
    setupReaderModelController();
    setupView(chapterIndex);
    setupBrightness();
}

void BookReaderVC::setupReaderModelController()
{
    m_reader = QLBaseReaderController::readerControllerForBook(m_book);
    // The base controller serves books for which no special one is made, so m_reader is set from
    // here on.
    if (!m_reader)
        m_reader = std::make_unique<QLBaseReaderController>(m_book);
    m_reader->setBookReaderVC(this);
    // After the release m_position stays without a reader: the release runs only once and would
    // not detach it a second time.
    if (!m_hasReleased)
        m_position.setReader(m_reader.get());
    m_input.setSharesPress(m_book->isWebBook());
}

// Builds the page view anew for the present animation, for a new book as well as for a changed
// setting. The menu and the search preview are closed first, and the reader drops the old page
// view before it is deleted, so that it holds no dangling pointer.
void BookReaderVC::setupView(std::optional<qsizetype> pendingChapterIndex)
{
    m_menu.dropMenu();
    m_search.closeSearchPreview();
    m_reader->setPageViewController(nullptr);
    delete m_pageViewController;

    m_pageViewController = PXPageViewControllerProtocol::pageViewControllerWithAnimationType(
        m_reader->rcTurnPageAnimation(), view());
    // Without a page view the reader stays detached; turnPage tests for this case.
    if (!m_pageViewController)
        return;
    m_pageViewController->setGeometry(view()->rect());
    // A new child widget is stacked on top, so it is moved below the brightness layer and the
    // others.
    m_pageViewController->lower();
    m_pageViewController->show();
    // Queued, so the menu reloads from the event loop, after the code that changed the page has
    // returned.
    connect(
        m_pageViewController, &PXPageViewControllerProtocol::currentPageChanged, this,
        [this] { m_menu.reloadMenu(); }, Qt::QueuedConnection);

    // The reader needs its page view before the setup that opens the chapter.
    m_reader->setPageViewController(m_pageViewController);
    m_reader->rcSetupWhenEnterReaderWithPendingChapterIndex(pendingChapterIndex);
    showTipWhereTapsTurn();
}

void BookReaderVC::showTipWhereTapsTurn()
{
    // The tip shows the zones that turn the page. A book shown as web pages keeps its taps for its
    // links and the menu, and in a vertical scroll a tap only calls the menu.
    const bool turnsByTap =
        !m_book->isWebBook() && m_reader->rcTurnPageAnimation() != TurnPageAnimation::VerticalSlide;
    // A tip that is already up is kept rather than doubled, for instance when the animation
    // changes.
    if (m_tip || !turnsByTap)
        return;
    m_tip = QLReaderTipVC::showReaderTipInContainer(*this);
    if (m_tip)
        m_tip->setGeometry(view()->rect());
}

QLReaderTipVC *BookReaderVC::tip() const
{
    return m_tip;
}

void BookReaderVC::setupTheme()
{
    // The screen may appear, or night mode change, before a book has been entered.
    if (m_reader)
        m_reader->rcReloadPageWithTextColor();
}

void BookReaderVC::setupBrightness()
{
    // Darkness is what brightness lacks: 0.7 gives black at 0.3. The clamp turns a setting of 1.2
    // into 0, which hides the layer.
    const double dimming = std::clamp(1 - setting().brightness, 0.0, 1.0);
    Look::setBackground(m_brightnessAdjustView, Look::withAlpha(Qt::black, dimming));
    m_brightnessAdjustView->setVisible(dimming > 0);
}

void BookReaderVC::addSearchPreview(BookSearchSelectedResultItemDisplayVC *preview)
{
    preview->resize(view()->size());
    addChildScreen(preview);
    // Under the brightness layer, so that the preview is dimmed like the page.
    preview->stackUnder(m_brightnessAdjustView);
}

// Only these three items need work here. An animation has its own kind of page view, so that is
// rebuilt after the place has been updated; a reset enters the same book again from the start of
// the whole procedure.
void BookReaderVC::readerSettingVCDidChangeItemToChangedValue(ReaderSettingItem item)
{
    if (item == ReaderSettingItem::TurnPageAnimation) {
        m_position.updateReadingInfoNeedsSave(Save::No);
        setupView();
    } else if (item == ReaderSettingItem::ReadOnceLaunch) {
        ReadingPosition::rememberBookForLaunch(*m_book);
    } else if (item == ReaderSettingItem::Reset) {
        enterReaderVCToReadBookFromChapterIndex(m_book);
    }
}

// The place is updated first, then the cache is cleared and the reader set up again. No chapter
// index is passed, so the reader itself settles where to open.
void BookReaderVC::handleLanguageChangeNotification()
{
    if (!m_reader)
        return;
    m_position.updateReadingInfoNeedsSave(Save::No);
    m_book->clearSpaceCache();
    m_reader->rcSetupWhenEnterReaderWithPendingChapterIndex(std::nullopt);
    m_menu.reloadMenu();
}

void BookReaderVC::handleNightModeChange()
{
    setupTheme();
    m_menu.reloadMenu();
    setting().save();
}

void BookReaderVC::showMenu()
{
    if (m_reader)
        m_menu.showMenu();
}

void BookReaderVC::turnPage(TurnDirection direction)
{
    if (m_pageViewController)
        m_pageViewController->turnPage(direction);
}

void BookReaderVC::handleGestureForMenuOrTurnPage(QPointF point)
{
    m_input.handleGestureForMenuOrTurnPage(point);
}

void BookReaderVC::keyPressEvent(QKeyEvent *event)
{
    if (!m_input.handleKey(*event))
        event->ignore();
}

bool BookReaderVC::goBack()
{
    m_input.goBack();
    // The answer is true whatever m_input did, so the caller takes the request as handled here.
    return true;
}

void BookReaderVC::startSpeech()
{
    // One speech session at a time; exitSpeechMode clears the pointer and so permits the next.
    if (m_speechController)
        return;
    if (BookPageVC *page = m_reader->currentBookPageVC())
        m_pageViewController->setViewController(page);
    m_speechController = QLSpeechController::
        speechControllerWithContainerVCWithBookWithPageViewControllerWithReaderController(
            *this, m_book, m_pageViewController, *m_reader);
    // Set before speech mode is entered, so that a call back during the entry finds its receiver.
    m_speechController->delegate = this;
    m_speechController->enterSpeechMode();
}

void BookReaderVC::exitSpeechMode()
{
    m_speechController.reset();
    // Whatever page is current at the end loses the highlight that speech left on it.
    if (BookPageVC *page = m_reader->currentBookPageVC())
        page->eraseHighLightForSpeeching();
}

void BookReaderVC::jumpToChapterIndexCompletionBlock(qsizetype chapterIndex, Completion completion)
{
    m_reader->rcJumpToChapterIndexCompletionBlock(chapterIndex, std::move(completion));
}

void BookReaderVC::jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                                      qsizetype chapterIndex,
                                                                      Completion completion)
{
    m_reader->rcJumpToSubIndexInChapterChapterIndexCompletionBlock(subIndex, chapterIndex,
                                                                   std::move(completion));
}

void BookReaderVC::jumpToReadingPercentOfBookCompletionBlock(double percent, Completion completion)
{
    m_reader->rcJumpToReadingPercentOfBookCompletionBlock(percent, std::move(completion));
}

void BookReaderVC::bookLabelVCWillDisappear()
{
    m_reader->rcRefreshChapterContent();
    // The pages on show may still draw a highlight that the list removed.
    m_reader->rcReloadPageWithTextColor();
}

void BookReaderVC::addCurrentBookMark()
{
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function.
    ql::addCurrentBookMark(*m_reader);
}

void BookReaderVC::exitBookReaderVCWithCompletionBlock(Completion completion)
{
    // Only a temporary book raises the question. For others, or with no book, the place is saved
    // and the screen leaves at once.
    if (!m_book || !m_book->isTempBook) {
        m_position.saveAsLastRead();
        leave(completion);
        return;
    }

    // Cancel deletes the chapter contents; any other answer keeps the book. Keeping it also takes
    // its id off the list of books to delete. Either way the screen leaves.
    const auto answered = [this, completion](ViewUtils::AlertButton button) {
        if (button == ViewUtils::AlertButton::Cancel) {
            m_book->deleteAllChapterContents();
        } else {
            m_book->isTempBook = false;
            m_position.saveAsLastRead();
            QLUserCacheManager::removeBookIdToDelete(m_book->bookId());
        }
        leave(completion);
    };
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        "喜欢这本书就加入书架吧？", "确定", "取消", "加入书架", whileAlive(this, answered));
}

void BookReaderVC::leave(const Completion &completion)
{
    // Cleared before the screen goes, so that the save in releaseBookAndDevice stores it empty.
    AppSetting::sharedAppSetting().bidToReadOnceLaunch.reset();
    // In landscape there is no slide, as the window turns to portrait straight afterwards.
    if (NavigationController *stack = navigationController())
        stack->remove(this, setting().horizonScreenRead ? Animated::No : Animated::Yes);
    forceScreenDirectionToPortrait(true);
    if (completion)
        completion(true);
}

void BookReaderVC::releaseBookAndDevice()
{
    // Reached from viewWillDisappear and again from the destructor; the flag lets only the first
    // call through.
    if (std::exchange(m_hasReleased, true))
        return;
    m_position.setReader(nullptr);
    IdleTimer::setDisabled(false);
    AppSetting::sharedAppSetting().save();
    // The idle timer and the settings are dealt with even if no book was entered. Past this point
    // m_reader exists too, since entering a book sets both.
    if (!m_book)
        return;
    m_reader->readerClosed();
    // The page stays for the screen to slide away with, but nothing is cut for it any more.
    m_reader->setPageViewController(nullptr);
    m_book->clearSpaceCache();
}

} // namespace ql
