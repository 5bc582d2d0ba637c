#pragma once

#include "Annotations/BookLabelListDelegate.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Platform/Ui/Animator.h"
#include "Reader/Contents/BookCategoryDelegate.h"
#include "Reader/Host/MinuteTimer.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"
#include "Shell/QLBaseViewController.h"
#include "Speech/QLSpeechController.h"

namespace ql {

class BookSearchSelectedResultItemDisplayVC;
class QLReaderMenuVC;
class QLReaderTipVC;
class TapGesture;
struct BookSearchSelection;
struct BookSearchSession;
enum class ReaderSettingItem;

/// The screen in which every book is read. It joins a model controller to a page-turn container,
/// keeps the reading position in the book, and carries out what the user asks for by tap, key and
/// menu. From the back to the front it shows the pages, a search hit's preview, the dimming, the
/// menu and the first-use tip.
class BookReaderVC : public QLBaseViewController,
                     public ReaderHost,
                     public QLReaderMenuVCDelegate,
                     public BookCategoryDelegate,
                     public BookLabelListDelegate,
                     public SpeechHost
{
public:
    using Completion = QLBaseReaderController::Completion;

    BookReaderVC();
    ~BookReaderVC() override;

    /// Opens a book in place of the one shown. Only an online book heeds the chapter.
    void enterReaderVCToReadBookFromChapterIndex(BookPtr book,
                                                 std::optional<qsizetype> chapterIndex = {});

    /// First offers to put a temporary book on the shelf.
    void exitBookReaderVCWithCompletionBlock(Completion completion = {}) override;

    const BookPtr &book() const { return m_book; }

    /// Never null once a book is entered. For a book that no reader can show it does nothing.
    QLBaseReaderController *readerModelController() const { return m_reader.get(); }

    void showMenu();

    /// Read-aloud from the page on show; null while it does not run.
    void startSpeech();
    void handleSubscribeAction();
    void exitSpeechMode() override;
    QLSpeechController *speechController() const { return m_speechController.get(); }
    void showReaderMenu() override { showMenu(); }
    void turnPage(TurnDirection direction);

    void jumpToChapterIndexCompletionBlock(qsizetype chapterIndex, Completion completion) override;
    void jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                            qsizetype chapterIndex,
                                                            Completion completion) override;
    void bookLabelVCWillDisappear() override;
    void addCurrentBookMark() override;

    Screen &readerScreen() override { return *this; }
    bool goBack() override;
    bool shouldAutorotate() const override { return true; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;
    void handleLanguageChangeNotification() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Save : bool { No, Yes };

    // The book and the screen's life: BookReaderVC.cpp.

    void registerNotifications();
    void setupReaderModelController();
    void setupView(std::optional<qsizetype> pendingChapterIndex = {});
    void setupTheme();
    void setupBrightness();
    void updateReadingInfoNeedsSave(Save save);
    void saveAsLastRead();
    void rememberBookForLaunch() const;
    void timeChanged();
    void handleNightModeChange();
    void leave(const Completion &completion);
    void releaseBookAndDevice();

    // Taps and keys: BookReaderVCInput.cpp.

    void setupTap();
    bool isMenuShowing() const;
    void reloadMenu();
    void dropMenu();
    void showTipWhereTapsTurn();
    void handleGestureForMenuOrTurnPage(QPointF point);

    // The menu's questions and commands, and the screens that they open: BookReaderVCCommands.cpp.

    bool rcCanMenuRespond() const override;
    ReaderMenuType readerMenuTypeOfReaderMenuVC() const override;
    ReaderNavType readerNavMenuTypeOfReaderMenuVC() const override;
    bool hasBookMarkAtCurPage() const override;
    ReadingProgress readingProgress() const override;
    void readerMenuVCDidSelectObject(ReaderMenuCommand command, const QVariant &object) override;
    void popupMenuVCDidSelectBtnItemType(ReaderPopupItem item) override;
    void readerSubMenuFontVCChangeFontSubtypeTo(ReaderFontSubtype subtype,
                                                const QVariant &value) override;
    void readerSubMenuFontVCDidSelectMoreFont() override;
    void menuThemeVCDidSelectTheme(const Theme &theme) override;
    void menuThemeVCChangeBrightnessTo(double brightness) override;

    void showBookLabelMarkCategoryVC();
    void showMoreSettingVC();
    void readerSettingVCDidChangeItemToChangedValue(ReaderSettingItem item);
    void showBookSearchVC();
    void pushSearch(std::shared_ptr<BookSearchSession> session);
    void bookSearchVCDidSelectChapterIndexCharacterIndexSearchContent(
        const BookSearchSelection &selection);
    void closeSearchPreview();

    BookPtr m_book;
    std::unique_ptr<QLBaseReaderController> m_reader;
    PXPageViewControllerProtocol *m_pageViewController = nullptr;
    QWidget *m_brightnessAdjustView = nullptr;
    QLReaderMenuVC *m_menuVC = nullptr;
    QPointer<QLReaderTipVC> m_tip;
    /// Points at the menu's read-aloud button, so it goes with the menu.
    QPointer<QWidget> m_speechTip;
    std::unique_ptr<QLSpeechController> m_speechController;
    BookSearchSelectedResultItemDisplayVC *m_searchPreview = nullptr;
    TapGesture *m_menuAndTurnPageTap = nullptr;
    MinuteTimer m_timer{[this] { timeChanged(); }};

    /// Taps count only from a moment after the screen has appeared, so that the second click of a
    /// double click on a cover turns no page.
    bool m_isViewHierarchySetup = false;
    Animator m_settling;
    bool m_hasReleased = false;
};

} // namespace ql
