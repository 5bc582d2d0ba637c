/*
 * Turns what is picked in the reader's menu into calls on the reading screen and its model
 * controller, and answers the menu's questions from that controller. A menu command arrives as a
 * variant and goes to one carryOut overload, while the sub-menus and the pop-up have entry points
 * of their own. The menu is built at its first showing and kept until dropMenu, so the other
 * methods allow for its being null. Font and theme changes first ask whether the controller can
 * respond, and callbacks that may come later are tied to the screen's life.
 */
#include "Reader/Host/ReaderMenuActions.h"

#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Fonts/MoreFontVC.h"
#include "Network/StoreAddresses.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Contents/QLBookLabelMarkCategoryVC.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/PageBookMarks.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Menu/QLReaderSubMenuFontVC.h"
#include "Reader/Settings/QLReaderSettingVC.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Speech/QLSpeechTipVC.h"

#include <utility>

namespace ql {

namespace {

/// Set once the read-aloud tip has been shown with the first menu.
constexpr QLatin1String kIsFirstEnterSpeechMode("kIsFirstEnterSpeechMode");

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

// The script is the language setting of the whole application, so this reaches beyond the open
// book. The menu's script button and the font sub-menu share it.
void handleLanguageTransformAction()
{
    AppSetting &appSetting = AppSetting::sharedAppSetting();
    appSetting.changeAppLanguage();
    appSetting.save();
}

} // namespace

ReaderMenuActions::ReaderMenuActions(BookReaderVC &screen)
    : m_screen(screen)
{}

QLBaseReaderController &ReaderMenuActions::reader() const
{
    // Looked up at each call and not kept, so the answers follow the screen's present controller.
    // The screen must have one whenever this is called.
    return *m_screen.readerModelController();
}

void ReaderMenuActions::showMenu()
{
    const BookPtr &book = m_screen.book();
    if (!m_menuVC)
        m_menuVC = new QLReaderMenuVC(book, *this);
    // The tip is due only for a book that supports speech, and only until the key has been stored.
    // The menu then comes without sliding, so the button the tip points at is not on the move.
    const bool offersSpeechTip =
        book->isSupportSpeech() && !UserDefaults::contains(kIsFirstEnterSpeechMode);
    m_menuVC->showInContainerVCAnimatedCompletionBlock(m_screen, offersSpeechTip ? Animated::No
                                                                                 : Animated::Yes);
    QWidget *speechButton = m_menuVC->navButton(MenuCommand::ReadAloud{});
    if (!offersSpeechTip || !speechButton)
        return;
    // Stored only after the button has been found, so a menu without a read-aloud button leaves
    // the tip for a later menu.
    UserDefaults::setValue(kIsFirstEnterSpeechMode, "1");
    m_speechTip = QLSpeechTipVC::showSpeechTipInContainerPointingAt(m_screen, *speechButton);
}

void ReaderMenuActions::hideMenu()
{
    // The QPointer is null when no tip was made or the tip has gone by itself, and deleting null
    // does nothing.
    delete m_speechTip.data();
    if (m_menuVC)
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
}

bool ReaderMenuActions::isMenuShowing() const
{
    return m_menuVC && m_menuVC->isShowing();
}

bool ReaderMenuActions::isMenuVisible() const
{
    return m_menuVC && m_menuVC->isVisible();
}

void ReaderMenuActions::reloadMenu()
{
    // A menu that is hidden or already sliding away is left alone.
    if (isMenuShowing())
        m_menuVC->reloadMenu();
}

void ReaderMenuActions::dropMenu()
{
    // The member is null before the screen removes the menu, so nothing here can reach the old
    // one, and the next showMenu builds a menu for the book the screen has then.
    if (m_menuVC)
        m_screen.removeChildScreen(std::exchange(m_menuVC, nullptr));
}

bool ReaderMenuActions::rcCanMenuRespond() const
{
    return reader().rcCanMenuRespond();
}

ReaderMenuType ReaderMenuActions::readerMenuTypeOfReaderMenuVC() const
{
    return reader().rcReaderMenuType();
}

ReaderNavType ReaderMenuActions::readerNavMenuTypeOfReaderMenuVC() const
{
    return reader().rcReaderNavType();
}

bool ReaderMenuActions::hasBookMarkAtCurPage() const
{
    return !reader().rcBookMarksInThisPage().isEmpty();
}

ReadingProgress ReaderMenuActions::readingProgress() const
{
    const qsizetype chapterIndex = reader().rcChapterIndex();
    // A text page knows its own percent. For any other kind of page the start of its chapter
    // stands in, or 0 if the chapter cannot be had or has no start percent.
    if (reader().rcCurPageVCType() == BookPageType::Content)
        return {chapterIndex, reader().currentBookPageVC()->readingPercent};
    const ChapterPtr chapter = reader().chapterOfChapterIndex(chapterIndex);
    return {chapterIndex, chapter ? chapter->startPercent.value_or(0) : 0};
}

void ReaderMenuActions::readerMenuVCDidSelectObject(const ReaderMenuCommand &command)
{
    // Overload resolution picks the carryOut for the alternative the variant holds, so each kind
    // of command in ReaderMenuCommand needs an overload that takes it.
    std::visit([this](const auto &each) { carryOut(each); }, command);
}

void ReaderMenuActions::carryOut(MenuCommand::Exit)
{
    m_screen.exitBookReaderVCWithCompletionBlock();
}

void ReaderMenuActions::carryOut(MenuCommand::Contents)
{
    showBookLabelMarkCategoryVC();
}

void ReaderMenuActions::showBookLabelMarkCategoryVC()
{
    m_screen.navigationController()->push(
        std::make_unique<QLBookLabelMarkCategoryVC>(m_screen.book(), m_screen, m_screen));
}

void ReaderMenuActions::carryOut(MenuCommand::Search)
{
    m_screen.showBookSearchVC();
}

void ReaderMenuActions::carryOut(MenuCommand::Subscribe)
{
    handleSubscribeAction();
}

void ReaderMenuActions::carryOut(MenuCommand::MoreSettings)
{
    showMoreSettingVC();
}

void ReaderMenuActions::carryOut(MenuCommand::HomePage)
{
    // Without page navigation there is no home page to go to, and the command does nothing.
    if (PageNavigation *pages = reader().pageNavigation())
        pages->goHomePage();
}

void ReaderMenuActions::carryOut(MenuCommand::PreviousPage)
{
    // A controller with page navigation moves by its own means; for the others the screen turns
    // the page.
    if (PageNavigation *pages = reader().pageNavigation())
        pages->goPrevPage();
    else
        m_screen.turnPage(TurnDirection::Backward);
}

void ReaderMenuActions::carryOut(MenuCommand::NextPage)
{
    if (PageNavigation *pages = reader().pageNavigation())
        pages->goNextPage();
    else
        m_screen.turnPage(TurnDirection::Forward);
}

void ReaderMenuActions::carryOut(MenuCommand::GoToChapter command)
{
    m_screen.jumpToChapterIndexCompletionBlock(command.chapterIndex, reloadWhenDone());
}

void ReaderMenuActions::carryOut(MenuCommand::GoToPercent command)
{
    m_screen.jumpToReadingPercentOfBookCompletionBlock(command.percent, reloadWhenDone());
}

void ReaderMenuActions::carryOut(MenuCommand::SwitchScript)
{
    handleLanguageTransformAction();
}

void ReaderMenuActions::carryOut(MenuCommand::ReadAloud)
{
    m_screen.startSpeech();
    if (m_menuVC)
        m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
}

void ReaderMenuActions::carryOut(MenuCommand::BookMark)
{
    // The bookmark changes first, so that the reloaded menu reads the page's new state.
    addOrRemoveBookMarkInThisPage(reader());
    reloadMenu();
}

QLBaseReaderController::Completion ReaderMenuActions::reloadWhenDone()
{
    // The result of the jump is ignored: after a failed one the menu must also show the true place
    // again. If the menu has been hidden meanwhile, reloadMenu does nothing.
    return whileAlive(&m_screen, [this](bool) { reloadMenu(); });
}

void ReaderMenuActions::handleSubscribeAction()
{
    // Null for a controller whose book has no chapters to subscribe to.
    ChapterSubscription *subscription = reader().chapterSubscription();
    if (subscription && reader().rcCanMenuRespond())
        subscription->chapterSubscribe();
}

void ReaderMenuActions::showMoreSettingVC()
{
    // Runs once for each reported change, possibly long after this method has returned, hence the
    // tie to the screen below.
    const auto changed = [this](ReaderSettingItem item) {
        m_screen.readerSettingVCDidChangeItemToChangedValue(item);
    };
    m_screen.navigationController()->push(
        std::make_unique<QLReaderSettingVC>(m_screen.book(), whileAlive(&m_screen, changed)));
}

void ReaderMenuActions::popupMenuVCDidSelectBtnItemType(ReaderPopupItem item)
{
    // The last branch takes whatever is neither Search nor Details, so a new kind of item would
    // open the comment page until it gets a branch of its own.
    const QString bookId = m_screen.book()->bookId();
    if (item == ReaderPopupItem::Search)
        m_screen.showBookSearchVC();
    else if (item == ReaderPopupItem::Details)
        QLGetAppDelegate().openBookDetail(bookId);
    else
        QLGetAppDelegate().openStorePage(NetworkDefine::bookCommentUrlForBookid(bookId));
}

void ReaderMenuActions::readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &change)
{
    // A refused change still reloads the menu, so that its controls go back to the settings in
    // force.
    if (!rcCanMenuRespond()) {
        reloadMenu();
        return;
    }
    if (std::holds_alternative<FontChange::Script>(change)) {
        // The screen follows the new script when the language notice comes.
        handleLanguageTransformAction();
    } else if (applyFontChoice(setting(), change)) {
        // Reached only when applyFontChoice returns true; otherwise nothing is saved and the pages
        // stay as they are. The setting already holds the new choice when the controller is told
        // of it.
        setting().save();
        reader().rcFontChanged();
        reloadMenu();
    }
}

void ReaderMenuActions::readerSubMenuFontVCDidSelectMoreFont()
{
    if (!rcCanMenuRespond())
        return;
    auto fonts = std::make_unique<MoreFontVC>();
    // The font passed in is not used; the controller only learns that the font has changed. It is
    // looked up when a font is picked, not when the list opens.
    fonts->moreFontVCDidSelectFont =
        whileAlive(&m_screen, [this](const QLFontPtr &) { reader().rcFontChanged(); });
    m_screen.navigationController()->push(std::move(fonts));
}

void ReaderMenuActions::menuThemeVCDidSelectTheme(const Theme &theme)
{
    if (rcCanMenuRespond()) {
        setting().setTheme(theme);
        setting().save();
        m_screen.setupTheme();
    }
    // Also done when the theme was refused, so that the menu marks the theme really in use.
    reloadMenu();
}

void ReaderMenuActions::menuThemeVCChangeBrightnessTo(double brightness)
{
    // Unlike fonts and themes, brightness does not ask the controller, so it can be changed even
    // while the menu cannot respond.
    setting().brightness = brightness;
    setting().save();
    m_screen.setupBrightness();
}

} // namespace ql
