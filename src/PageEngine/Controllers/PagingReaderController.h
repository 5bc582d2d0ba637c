#pragma once

#include "Foundation/Books/BookProviders.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QSet>

namespace ql {

struct PagingProgress;

/// The model controller of every book whose text is cut into pages: plain text, EPUB and online
/// books. It holds the progressive jump, which shows the wanted page as soon as that is cut, and
/// all that stands on it. A subclass says where a chapter's text comes from.
///
/// One jump runs at a time; a new one takes the place of the one before, whose completion is
/// dropped.
class PagingReaderController : public QLBaseReaderController
{
public:
    using QLBaseReaderController::QLBaseReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype> pending) override;

    void rcJumpToOnePageCompletionBlock(const QLOnePageInfo &target,
                                        JumpCompletion completion) override;
    void rcJumpToPageIndexCompletionBlock(qsizetype page, Completion completion) override;
    /// Does nothing for the chapter that is being read.
    void rcJumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                             Completion completion) override;
    void rcJumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex,
                                                              qsizetype chapterIndex,
                                                              Completion completion) override;

    /// Tries an error page's chapter again, and draws content pages anew.
    void rcRefreshChapterContent() override;
    void rcFontChanged() override;
    BookPageVC *rcPageVCForChapterIndexCharacterInChapterSearchContent(
        qsizetype chapterIndex, qsizetype character, const QString &searchContent) override;

    void rcPrepareForSpeechChapterIndexWithBlock(qsizetype chapterIndex,
                                                 SpeechCompletion block) override;
    void rcTurnNextPageToPageIndexWithSpeechingContentRange(qsizetype page,
                                                            TextRange range) override;
    void rcDrawHightLightForSpeechContentRange(TextRange range) override;

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::Text; }
    ReaderNavType rcReaderNavType() const override;
    TurnPageAnimation rcTurnPageAnimation() const override;
    bool rcCanMenuRespond() const override;
    /// The anchor while the page it gave is on show, so that a reopened book keeps the character
    /// that the last change of layout kept, and not the first of a page that holds it.
    std::optional<qsizetype> rcReadingCharacter() const override;

    BookPageVC *rcBookPageVCForPageChapterIndexPageType(qsizetype page, qsizetype chapterIndex,
                                                        BookPageType type) override;
    void rcReloadPageChapterIndexPageTypeForPageVC(qsizetype page, qsizetype chapterIndex,
                                                   BookPageType type, BookPageVC *pageVC) override;

    BookPageVC *pageViewControllerViewControllerAfterViewController(BookPageVC *page) override;
    BookPageVC *pageViewControllerViewControllerBeforeViewController(BookPageVC *page) override;
    void pageViewControllerWillTransitionToViewControllers(BookPageVC *page) override;

    bool isLoading() const { return m_jump.has_value(); }

    /// Cuts a whole chapter as the reader would, in a paginator of its own that nothing shows:
    /// for tools that count or collect pages. The block gets every page as it is cut. Null when
    /// the chapter has no text to cut.
    std::shared_ptr<ChapterContentManager>
    cutChapterIndexWithBlock(qsizetype chapterIndex,
                             std::function<void(const PagingProgress &)> block);

    /// The target of the running jump; null without one.
    const QLOnePageInfo *loadingPageInfo() const { return m_jump ? &m_jump->target : nullptr; }

protected:
    /// A paginator that has the chapter's text or, better, a content source that reads it on the
    /// layout thread. The chapter exists. Null, like an empty text, gives an error page.
    virtual std::shared_ptr<ChapterContentManager> makePaginator(qsizetype chapterIndex) = 0;

    /// Adds what only this kind of book knows, such as `usingPaging` or `readingPercent`, to a page
    /// of any type whose other fields are set.
    virtual void completePage(BookPageVC &) {}

    /// The first step of a jump. One that must first fetch or pay for the chapter does that, and
    /// then calls generatePages() or failJump().
    virtual void beginJump() { generatePages(); }

    /// The running jump is over or was replaced; its completion has not been called yet.
    virtual void jumpEnded() {}

    /// Whether a chapter's first page shows its name in large letters.
    virtual bool showsBigTitle() const { return false; }

    /// Whether a turn past the chapter's last page leads anywhere. Turns go through the chapters
    /// that the contents list; one that only a link leads to stands alone.
    virtual bool hasChapterAfter(qsizetype chapterIndex) const;
    bool hasChapterBefore(qsizetype chapterIndex) const;

    /// Where the book was read when it keeps only `readingPercent`, from its record alone: by
    /// default that share of the reading chapter.
    virtual ChapterShare placeOfReadingPercent() const;

    /// Cuts the chapter of the running jump as far as needed, and then ends the jump.
    void generatePages();

    /// Ends the running jump on an error page.
    void failJump();

    /// Wraps a deferred step so that it runs only while the present jump does.
    template<typename Step>
    auto whileJumping(Step step)
    {
        return [self = QPointer(this), number = m_jumpCount, step](auto &&...arguments) {
            if (self && self->m_jump && self->m_jumpCount == number)
                step(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    /// Shows a placeholder at once, and the page with the character as soon as it is cut. On the
    /// page that the anchor gave, the anchor counts.
    void openAt(qsizetype chapterIndex, qsizetype character);
    /// Opens where the book was read: at the stored character, else at the share that its
    /// percentage gives, which the chapter's text turns into a character as soon as it is read,
    /// so that no text is read here. The chapter is at most `lastChapter`.
    void openAtReadingPlace(qsizetype lastChapter);
    BookPageVC *showPlaceholder(qsizetype chapterIndex);
    void jumpAndShow(const QLOnePageInfo &target, Completion completion = {});
    /// The same to the share of a chapter.
    void jumpAndShow(const ChapterShare &place, Completion completion = {});

    void screenSizeChanged() override;

private:
    struct Jump
    {
        QLOnePageInfo target;
        JumpCompletion completion;
        bool refillsPage = false;
        /// Kept here too, since the book may drop its paginators at any time.
        std::shared_ptr<ChapterContentManager> paginator;
        /// The target's character as a share of the chapter's text, until that text is read.
        std::optional<double> share;
    };

    void startJump(const QLOnePageInfo &target, std::optional<double> share,
                   JumpCompletion completion);
    void show(BookPageVC *page);
    void showWhenFound(const QLOnePageInfo &target, std::optional<double> share,
                       Completion completion);
    void refillPlaceholderOf(qsizetype chapterIndex);
    bool placeTargetAtShare();
    void jumpForSpeech(const QLOnePageInfo &target, Completion completion);
    bool canTurnFrom(const BookPageVC *page) const;
    BookPageVC *neighbourInChapter(qsizetype chapterIndex, qsizetype page);

    std::shared_ptr<ChapterContentManager> paginatorOf(qsizetype chapterIndex) const;
    void startCut(ChapterContentManager &paginator, qsizetype chapterIndex,
                  std::function<void(const PagingProgress &)> block) const;
    void awaitWantedPage();
    void endJumpIfPageIsCut();
    void endJump(BookPageType type);
    void layOutAgainIfNeeded();
    void discardStalePages();
    qsizetype anchoredCharacter(qsizetype chapterIndex, qsizetype pageStart);
    /// The anchor when it lies on this page of the chapter, else the page's first character.
    qsizetype characterReadOn(qsizetype chapterIndex, TextRange page) const;

    std::optional<Jump> m_jump;
    quint64 m_jumpCount = 0;
    QSet<qsizetype> m_cutChapters;
    TextStyle m_checkedStyle;

    /// The character being read. A new layout shows the page that holds it, which begins before
    /// it; were that page's first character the next anchor, every change of font or size would
    /// creep backwards through the chapter. It holds while the reader stays on the page it gave.
    struct Anchor
    {
        qsizetype chapterIndex = 0;
        qsizetype character = 0;
        qsizetype pageStart = 0;
    };
    std::optional<Anchor> m_anchor;
};

} // namespace ql
