/*
 * Turns the choices made in the menu, the settings screen, the contents list and the search list
 * into calls on m_reader, and pushes the screens that those choices open. A change of font or
 * theme goes one way: the shared BookReaderSetting is altered and saved, then the change is
 * applied, then the menu is reloaded. The search moves in a circle: pushSearch() opens the list, a
 * chosen hit lays a preview over the pages, and the preview leads either on to the hit or back to
 * the list with the same session.
 */
#include "Reader/Host/BookReaderVC.h"

#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Fonts/MoreFontVC.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/Reading/QLOnlineReaderController.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Contents/QLBookLabelMarkCategoryVC.h"
#include "Reader/Host/PageBookMarks.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Reader/Search/BookSearchVC.h"
#include "Reader/Settings/QLReaderSettingVC.h"
#include "Shell/Navigation/AppDelegate.h"

#include <utility>

// What the menu asks and commands, and the screens that it opens.

namespace ql {

namespace {

// Switches and stores the app's language. Neither of the two callers reloads the menu or tells the
// reader afterwards.
void handleLanguageTransformAction()
{
    AppSetting &appSetting = AppSetting::sharedAppSetting();
    appSetting.changeAppLanguage();
    appSetting.save();
}

/// False when the setting is at that level already.
bool changeFontSetting(BookReaderSetting &setting, ReaderFontSubtype subtype, const QVariant &value)
{
    // For a font family this gives a meaningless number, which does no harm: the level is used
    // only in the three branches that deal with levels.
    const int level = value.toInt();
    // A level equal to the present one fails its own condition and, as the later branches ask for
    // other subtypes, ends in the last else. With size level 3 set, choosing 3 again returns
    // false, so the caller neither saves nor lays the pages out anew. A family is not compared:
    // choosing the present one still counts as a change.
    if (subtype == ReaderFontSubtype::Size && level != setting.fontSizeLevel())
        setting.fontSize = BookReaderSetting::fontSizeFromFontSizeLevel(level);
    else if (subtype == ReaderFontSubtype::LineMargin && level != setting.lineMarginLevel())
        setting.lineHeight = BookReaderSetting::lineMarginFromLineMarginLevel(level);
    else if (subtype == ReaderFontSubtype::ParagraphMargin
             && level != setting.paragraphMarginLevel())
        setting.setParagraphMargin(
            BookReaderSetting::paragraphMarginFromParagraphMarginLevel(level));
    else if (subtype == ReaderFontSubtype::Family)
        setting.fontFamily = value.toString();
    else
        return false;
    return true;
}

} // namespace

bool BookReaderVC::rcCanMenuRespond() const
{
    return m_reader->rcCanMenuRespond();
}

ReaderMenuType BookReaderVC::readerMenuTypeOfReaderMenuVC() const
{
    return m_reader->rcReaderMenuType();
}

ReaderNavType BookReaderVC::readerNavMenuTypeOfReaderMenuVC() const
{
    return m_reader->rcReaderNavType();
}

bool BookReaderVC::hasBookMarkAtCurPage() const
{
    // The same query decides in addOrRemoveBookMarkInThisPage() whether to add or remove, so what
    // the menu is told and what the command does agree.
    return !m_reader->rcBookMarksInThisPage().isEmpty();
}

ReadingProgress BookReaderVC::readingProgress() const
{
    // On a content page the percent comes from the page itself. On another kind of page the start
    // of the chapter stands in for it, and 0 if the chapter is missing or its start is not known:
    // chapter 4 without a start percent gives {4, 0}.
    const qsizetype chapterIndex = m_reader->rcChapterIndex();
    if (m_reader->rcCurPageVCType() == BookPageType::Content)
        return {chapterIndex, m_reader->currentBookPageVC()->readingPercent};
    const ChapterPtr chapter = m_reader->chapterOfChapterIndex(chapterIndex);
    return {chapterIndex, chapter ? chapter->startPercent.value_or(0) : 0};
}

void BookReaderVC::readerMenuVCDidSelectObject(ReaderMenuCommand command, const QVariant &object)
{
    // Handed to both kinds of jump. It ignores whether the jump succeeded, and reloadMenu() does
    // nothing if the menu has gone in the meantime.
    const Completion reload = whileAlive(this, [this](bool) { reloadMenu(); });
    switch (command) {
    case ReaderMenuCommand::Exit:
        exitBookReaderVCWithCompletionBlock();
        break;
    case ReaderMenuCommand::Contents:
        showBookLabelMarkCategoryVC();
        break;
    case ReaderMenuCommand::Search:
        showBookSearchVC();
        break;
    case ReaderMenuCommand::Subscribe:
        handleSubscribeAction();
        break;
    case ReaderMenuCommand::MoreSettings:
        showMoreSettingVC();
        break;
    case ReaderMenuCommand::HomePage:
        // Only a CHM book has a home page here; with any other reader the cast gives null and the
        // command does nothing.
        if (auto *chm = dynamic_cast<QLCHMReaderController *>(m_reader.get()))
            chm->goHomePage();
        break;
    case ReaderMenuCommand::PreviousPage:
        // A CHM book steps through its pages by its own controller, past the page-turn container
        // that serves the other books.
        if (auto *chm = dynamic_cast<QLCHMReaderController *>(m_reader.get()))
            chm->goPrevPage();
        else
            turnPage(TurnDirection::Backward);
        break;
    case ReaderMenuCommand::NextPage:
        if (auto *chm = dynamic_cast<QLCHMReaderController *>(m_reader.get()))
            chm->goNextPage();
        else
            turnPage(TurnDirection::Forward);
        break;
    case ReaderMenuCommand::GoToChapter:
        // A QVariant that holds no number converts to 0, so the index has to come with the
        // command; without it the jump would go to chapter index 0.
        jumpToChapterIndexCompletionBlock(object.toLongLong(), reload);
        break;
    case ReaderMenuCommand::GoToPercent:
        m_reader->rcJumpToReadingPercentOfBookCompletionBlock(object.toDouble(), reload);
        break;
    case ReaderMenuCommand::SwitchScript:
        handleLanguageTransformAction();
        break;
    case ReaderMenuCommand::ReadAloud:
        startSpeech();
        if (m_menuVC)
            m_menuVC->hideWithAnimatedCompletionBlock(Animated::Yes);
        break;
    case ReaderMenuCommand::BookMark:
        addOrRemoveBookMarkInThisPage(*m_reader);
        reloadMenu();
        break;
    default:
        break;
    }
}

void BookReaderVC::handleSubscribeAction()
{
    // Only the online reader's menu offers the command.
    auto *online = dynamic_cast<QLOnlineReaderController *>(m_reader.get());
    // The cast gives null for every other kind of reader, so a stray command is dropped here.
    if (online && online->rcCanMenuRespond())
        online->chapterSubscribe();
}

void BookReaderVC::popupMenuVCDidSelectBtnItemType(ReaderPopupItem item)
{
    // Every item other than Search and Details opens the comments page, so a new item needs a
    // branch of its own.
    if (item == ReaderPopupItem::Search)
        showBookSearchVC();
    else if (item == ReaderPopupItem::Details)
        QLGetAppDelegate().openBookDetail(m_book->bookId());
    else
        QLGetAppDelegate().openStorePage(NetworkDefine::bookCommentUrlForBookid(m_book->bookId()));
}

void BookReaderVC::readerSubMenuFontVCChangeFontSubtypeTo(ReaderFontSubtype subtype,
                                                          const QVariant &value)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    // While the reader cannot respond, the value is neither stored nor applied, and only the menu
    // is reloaded.
    if (!rcCanMenuRespond()) {
        reloadMenu();
    } else if (subtype == ReaderFontSubtype::Script) {
        // Has to be handled before changeFontSetting(), which knows no Script subtype and would
        // return false for it.
        handleLanguageTransformAction();
    } else if (changeFontSetting(setting, subtype, value)) {
        // Reached only if the setting was really altered. The reader is told after that, as
        // rcFontChanged() is not given the new value.
        setting.save();
        m_reader->rcFontChanged();
        reloadMenu();
    }
}

void BookReaderVC::readerSubMenuFontVCDidSelectMoreFont()
{
    if (!rcCanMenuRespond())
        return;
    auto fonts = std::make_unique<MoreFontVC>();
    // Set before the push, which leaves the local pointer empty. The callback does not use the
    // font that it receives; it only tells the reader that the font has changed.
    fonts->moreFontVCDidSelectFont =
        whileAlive(this, [this](const QLFontPtr &) { m_reader->rcFontChanged(); });
    navigationController()->push(std::move(fonts));
}

void BookReaderVC::menuThemeVCDidSelectTheme(const Theme &theme)
{
    if (rcCanMenuRespond()) {
        BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
        setting.setTheme(theme);
        setting.save();
        setupTheme();
    }
    // Runs for a refused theme too, unlike the storing and applying above.
    reloadMenu();
}

void BookReaderVC::menuThemeVCChangeBrightnessTo(double brightness)
{
    // Not held back by rcCanMenuRespond(), as the font and the theme are. Each call saves the
    // settings, so a control that reports every step of a drag would save at each one.
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    setting.brightness = brightness;
    setting.save();
    setupBrightness();
}

void BookReaderVC::showBookLabelMarkCategoryVC()
{
    // The screen passes itself twice, once for each of its two delegate roles: jumps to a chapter,
    // and the list of labels. It therefore has to outlive the screen that it pushes.
    navigationController()->push(std::make_unique<QLBookLabelMarkCategoryVC>(m_book, *this, *this));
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

void BookReaderVC::bookLabelVCWillDisappear()
{
    m_reader->rcRefreshChapterContent();
    // The pages on show may still draw a highlight that the list removed.
    m_reader->rcReloadPageWithTextColor();
}

void BookReaderVC::startSpeech()
{
    // A second start while read-aloud runs changes nothing, so there is at most one speech
    // controller.
    if (m_speechController)
        return;
    // Speech begins at the reader's current page, so the container is set to that page before the
    // speech controller takes hold of it. Without a current page the container stays as it is.
    if (BookPageVC *page = m_reader->currentBookPageVC())
        m_pageViewController->setViewController(page);
    m_speechController = QLSpeechController::
        speechControllerWithContainerVCWithBookWithPageViewControllerWithReaderController(
            *this, m_book, m_pageViewController, *m_reader);
    // The delegate is set before speech mode is entered, so that an exit reported during the entry
    // already reaches exitSpeechMode(). The controller works with *m_reader and so must not be
    // used once that reader has been replaced.
    m_speechController->delegate = this;
    m_speechController->enterSpeechMode();
}

void BookReaderVC::exitSpeechMode()
{
    // This destroys the controller: if it is the controller that calls, as the delegate's owner,
    // it no longer exists when the call returns. The spoken highlight belongs to the page and is
    // wiped separately.
    m_speechController.reset();
    if (BookPageVC *page = m_reader->currentBookPageVC())
        page->eraseHighLightForSpeeching();
}

void BookReaderVC::addCurrentBookMark()
{
    // The qualifier is needed: inside the class the plain name finds this member function, which
    // hides the free function that takes a reader.
    ql::addCurrentBookMark(*m_reader);
}

void BookReaderVC::showMoreSettingVC()
{
    const auto changed = [this](ReaderSettingItem item) {
        readerSettingVCDidChangeItemToChangedValue(item);
    };
    navigationController()->push(
        std::make_unique<QLReaderSettingVC>(m_book, whileAlive(this, changed)));
}

void BookReaderVC::readerSettingVCDidChangeItemToChangedValue(ReaderSettingItem item)
{
    // Items without a branch need nothing from this screen.
    if (item == ReaderSettingItem::TurnPageAnimation) {
        // The reading position is brought up to date, without saving it, before setupView() sets
        // the pages up again.
        updateReadingInfoNeedsSave(Save::No);
        setupView();
    } else if (item == ReaderSettingItem::ReadOnceLaunch) {
        rememberBookForLaunch();
    } else if (item == ReaderSettingItem::Reset) {
        // Reset enters the same book again, with no chapter named.
        enterReaderVCToReadBookFromChapterIndex(m_book);
    }
}

void BookReaderVC::showBookSearchVC()
{
    Analytics::event("globalbooksearch_entrance");
    // No session means a new search. Coming back from a preview passes the old session instead.
    pushSearch(nullptr);
}

void BookReaderVC::pushSearch(std::shared_ptr<BookSearchSession> session)
{
    const auto selected = [this](const BookSearchSelection &selection) {
        bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(selection);
    };
    navigationController()->push(
        std::make_unique<BookSearchVC>(m_book, whileAlive(this, selected), std::move(session)));
}

void BookReaderVC::bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(
    const BookSearchSelection &selection)
{
    // Both lambdas outlive this call, as the preview keeps them, so they capture the selection by
    // value. The copy also holds on to the session that the way back to the list needs.
    const auto makePage = [this, selection] {
        return m_reader->rcPageVCForChapterIndexCharacterInChapterSearchContent(
            selection.chapterIndex, selection.characterIndex, selection.session->searchContent);
    };
    // Three outcomes: a hit with a tap jumps and then treats the tap as one on the page, a hit
    // without a tap only jumps, and anything else reopens the list. A jump that fails drops the
    // tap, which would otherwise act on the wrong page.
    const auto clicked = [this, selection](bool goesToHit, std::optional<QPointF> tap) {
        closeSearchPreview();
        if (goesToHit) {
            // The tap that left the preview was aimed at the page: it turns it or calls the menu
            // once the reader shows the hit.
            const auto thenTap = [this, tap](bool succeeded) {
                if (succeeded && tap)
                    handleGestureForMenuOrTurnPage(*tap);
            };
            jumpToSubIndexInChapterChapterIndexCompletionBlock(
                selection.characterIndex, selection.chapterIndex, whileAlive(this, thenTap));
        } else {
            pushSearch(selection.session);
        }
    };

    // A preview still open from an earlier hit goes first, so that there is never more than one.
    closeSearchPreview();
    m_searchPreview = new BookSearchSelectedResultItemDisplayVC(makePage, clicked);
    m_searchPreview->resize(view()->size());
    addChildScreen(m_searchPreview);
    // Widgets can be stacked only among siblings, so this has to follow addChildScreen(). Under
    // the dimming view the preview is dimmed like the pages.
    m_searchPreview->stackUnder(m_brightnessAdjustView);
}

void BookReaderVC::closeSearchPreview()
{
    // The member is emptied before the removal starts, so code that runs during it already sees no
    // preview.
    if (m_searchPreview)
        removeChildScreen(std::exchange(m_searchPreview, nullptr));
}

} // namespace ql
