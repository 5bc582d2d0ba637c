#pragma once

#include "Annotations/BookLabelListDelegate.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Platform/Ui/Animator.h"
#include "Reader/Contents/BookCategoryDelegate.h"
#include "Reader/Host/ReaderInput.h"
#include "Reader/Host/ReaderMenuActions.h"
#include "Reader/Host/ReaderSearchFlow.h"
#include "Reader/Host/ReadingPosition.h"
#include "Shell/QLBaseViewController.h"
#include "Speech/QLSpeechController.h"

namespace ql {

class BookSearchSelectedResultItemDisplayVC;
class QLReaderTipVC;
enum class ReaderSettingItem;

/// The screen in which every book is read. It joins a model controller to a page-turn container and
/// lays out, from the back to the front, the pages, a search hit's preview, the dimming, the menu
/// and the first-use tip. What the menu, the search, taps and keys, and the reading position do is
/// each in a part of its own.
class BookReaderVC : public QLBaseViewController,
                     public ReaderHost,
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
    PXPageViewControllerProtocol *pageViewController() const { return m_pageViewController; }

    ReaderMenuActions &menu() { return m_menu; }
    QLReaderMenuVCDelegate &menuDelegate() { return m_menu; }
    ReaderSearchFlow &search() { return m_search; }
    /// Null once the first-use tip has gone.
    QLReaderTipVC *tip() const;

    void showMenu();
    void showReaderMenu() override { showMenu(); }
    void turnPage(TurnDirection direction);
    void handleGestureForMenuOrTurnPage(QPointF point);
    void showBookSearchVC() { m_search.showBookSearchVC(); }
    /// Lays the page of a search hit over the pages, below the dimming.
    void addSearchPreview(BookSearchSelectedResultItemDisplayVC *preview);

    void setupTheme();
    void setupBrightness();
    /// The settings screen has changed and stored the item.
    void readerSettingVCDidChangeItemToChangedValue(ReaderSettingItem item);

    /// Read-aloud from the page on show; null while it does not run.
    void startSpeech();
    void exitSpeechMode() override;
    QLSpeechController *speechController() const { return m_speechController.get(); }

    void jumpToChapterIndexCompletionBlock(qsizetype chapterIndex, Completion completion) override;
    void jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                            qsizetype chapterIndex,
                                                            Completion completion) override;
    void jumpToReadingPercentOfBookCompletionBlock(double percent, Completion completion);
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
    using Save = ReadingPosition::Save;

    void registerNotifications();
    void setupReaderModelController();
    void setupView(std::optional<qsizetype> pendingChapterIndex = {});
    void showTipWhereTapsTurn();
    void turnIfAskedThenAcceptTaps();
    void handleNightModeChange();
    void leave(const Completion &completion);
    void releaseBookAndDevice();

    BookPtr m_book;
    std::unique_ptr<QLBaseReaderController> m_reader;
    PXPageViewControllerProtocol *m_pageViewController = nullptr;
    QWidget *m_brightnessAdjustView = nullptr;
    QPointer<QLReaderTipVC> m_tip;
    std::unique_ptr<QLSpeechController> m_speechController;

    ReadingPosition m_position{*this};
    ReaderMenuActions m_menu{*this};
    ReaderSearchFlow m_search{*this};
    ReaderInput m_input{*this};

    Animator m_settling;
    Animator m_turnSettling;
    bool m_hasReleased = false;
};

} // namespace ql
