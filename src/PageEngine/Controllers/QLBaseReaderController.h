#pragma once

#include "PageEngine/Containers/PXPageViewControllerProtocol.h"
#include "PageEngine/Controllers/QLOnePageInfo.h"
#include "PageEngine/Controllers/ReaderCapabilities.h"

#include <QFlags>

#include <functional>
#include <memory>
#include <optional>

namespace ql {

class ChapterContentManager;
class Screen;

/// The reading screen, as its model controller needs it.
class ReaderHost
{
public:
    /// To push or present other screens from.
    virtual Screen &readerScreen() = 0;
    virtual void exitBookReaderVCWithCompletionBlock(std::function<void(bool)> completion) = 0;
    /// For a page that takes its own taps, such as a web page.
    virtual void showReaderMenu() {}

protected:
    ~ReaderHost() = default;
};

enum class ReaderMenuType { Online = 0, Text = 1, Picture = 2, Chm = 3, WebDocument = 4 };

/// The buttons of the menu's navigation bar.
enum ReaderNavButton {
    NavShare = 1,
    NavScript = 2,
    NavSpeech = 4,
    NavBookMark = 8,
    NavMore = 16,
};
Q_DECLARE_FLAGS(ReaderNavType, ReaderNavButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReaderNavType)

/// The model behind the reading screen, one for each open book: makes the page views, feeds the
/// page-turn container, jumps, and tells where the reader stands. An operation that a kind of book
/// does not have does nothing and never calls its completion. Completions may be empty.
class QLBaseReaderController : public QObject, public PageDataSource, public PageTurnDelegate
{
public:
    using Completion = std::function<void(bool succeeded)>;
    using JumpCompletion = std::function<void(bool succeeded, const QLOnePageInfo &)>;
    /// The message is not localized yet.
    using SpeechCompletion = std::function<void(bool succeeded, const QString &message)>;

    /// Null for a book that no reader can show.
    static std::unique_ptr<QLBaseReaderController> readerControllerForBook(const BookPtr &book);

    explicit QLBaseReaderController(BookPtr book);
    ~QLBaseReaderController() override;

    const BookPtr &book() const { return m_book; }

    /// The controller becomes the container's data source and delegate, gives it the theme, and
    /// follows its size.
    PXPageViewControllerProtocol *pageViewController() const { return m_pageViewController; }
    void setPageViewController(PXPageViewControllerProtocol *container);

    /// Null where there is no reading screen, as in tools.
    ReaderHost *bookReaderVC() const { return m_bookReaderVC; }
    void setBookReaderVC(ReaderHost *host) { m_bookReaderVC = host; }

    /// The current theme's paper, as large as the screen.
    const QImage &backgroundImage() const { return m_backgroundImage; }
    void setupBackgroundImage();

    BookPageVC *currentBookPageVC() const;
    ChapterPtr chapterOfChapterIndex(qsizetype chapterIndex) const;
    /// Keeps the pages cut for the chapter with it, or forgets them with null.
    void setPagesOfChapterIndex(qsizetype chapterIndex,
                                std::shared_ptr<ChapterContentManager> pages);

    /// Shows the saved position in a container that has just been set.
    virtual void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) {}

    // Jumps. All but the last show the page that they find.

    virtual void rcJumpToPageIndexCompletionBlock(qsizetype, Completion) {}
    virtual void rcJumpToChapterIndexCompletionBlock(qsizetype, Completion) {}
    virtual void rcJumpToReadingPercentOfBookCompletionBlock(double, Completion) {}
    virtual void rcJumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype /*subIndex*/,
                                                                      qsizetype /*chapterIndex*/,
                                                                      Completion)
    {}
    virtual void rcJumpToOnePageCompletionBlock(const QLOnePageInfo &, JumpCompletion) {}

    // Changes of content and settings.

    virtual void rcRefreshChapterContent() {}
    virtual void rcFontChanged() {}

    /// Gives a text book's pages, and its container, the current theme.
    void rcReloadPageWithTextColor();

    /// A page that fills itself and marks the text. It is hidden, and the caller's to take over.
    virtual BookPageVC *rcPageVCForChapterIndexCharacterInChapterSearchContent(
        qsizetype /*chapterIndex*/, qsizetype /*character*/, const QString & /*searchContent*/)
    {
        return nullptr;
    }

    // Read-aloud. Ranges count from the page's first character.

    virtual void rcPrepareForSpeechChapterIndexWithBlock(qsizetype, SpeechCompletion) {}
    virtual void rcTurnNextPageToPageIndexWithSpeechingContentRange(qsizetype, TextRange) {}
    virtual void rcDrawHightLightForSpeechContentRange(TextRange) {}

    // Where the reader stands.

    virtual qsizetype rcPageIndex() const;
    virtual qsizetype rcTotalPage() const;
    virtual qsizetype rcTotalPageOfChapterIndex(qsizetype chapterIndex) const;
    virtual QString rcPageContent() const;
    /// The current page's first character; nothing on an error or placeholder page.
    virtual std::optional<qsizetype> rcSubIndex() const;
    /// The character being read, which is where the book reopens: by default the page's first.
    virtual std::optional<qsizetype> rcReadingCharacter() const { return rcSubIndex(); }
    virtual qsizetype rcChapterIndex() const;
    virtual qsizetype rcTotalChapter() const;
    virtual QString rcChapterName() const;
    virtual QList<BookMarkPtr> rcBookMarksInThisPage() const;
    BookPageType rcCurPageVCType() const;
    TextRange rcRangeOfThisPageInChapter() const;

    // What the reading screen offers.

    virtual ReaderMenuType rcReaderMenuType() const { return ReaderMenuType::WebDocument; }
    virtual ReaderNavType rcReaderNavType() const;
    virtual TurnPageAnimation rcTurnPageAnimation() const { return TurnPageAnimation::Curl; }
    virtual bool rcCanReaderRespondToTurnPage() const;
    virtual bool rcCanMenuRespond() const { return rcCanReaderRespondToTurnPage(); }

    // What only some kinds of book have; null where the book has none.

    virtual PageNavigation *pageNavigation() { return nullptr; }
    virtual ChapterSubscription *chapterSubscription() { return nullptr; }
    virtual const ChapterLinks *chapterLinks() const { return nullptr; }

    /// The reading screen has let the book go: answers still to come must change nothing.
    virtual void readerClosed() {}

    // Page views. A new one is a hidden child of the container until that is told to show it.

    virtual BookPageVC *rcBookPageVCForPageChapterIndexPageType(qsizetype /*page*/,
                                                                qsizetype /*chapterIndex*/,
                                                                BookPageType)
    {
        return nullptr;
    }
    virtual void rcReloadPageChapterIndexPageTypeForPageVC(qsizetype /*page*/,
                                                           qsizetype /*chapterIndex*/, BookPageType,
                                                           BookPageVC *)
    {}

    BookPageVC *pageViewControllerViewControllerAfterViewController(BookPageVC *) override
    {
        return nullptr;
    }
    BookPageVC *pageViewControllerViewControllerBeforeViewController(BookPageVC *) override
    {
        return nullptr;
    }
    void pageViewControllerWillTransitionToViewControllers(BookPageVC *) override {}

protected:
    /// A page view that knows its book and its controller. The container, its parent, comes last.
    template<typename Page = BookPageVC, typename... Arguments>
    Page *makePage(Arguments &&...arguments)
    {
        auto *page = new Page(std::forward<Arguments>(arguments)..., m_pageViewController);
        introduce(*page);
        return page;
    }

    /// The container has another size, as after a rotation.
    virtual void screenSizeChanged() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void introduce(BookPageVC &page);

    BookPtr m_book;
    QPointer<PXPageViewControllerProtocol> m_pageViewController;
    ReaderHost *m_bookReaderVC = nullptr;
    QImage m_backgroundImage;
};

} // namespace ql
