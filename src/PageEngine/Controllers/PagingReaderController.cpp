/*
 * Turns requests to open, jump, refresh or read aloud into a target of chapter and page or
 * character, which goes to a jump whose completion puts the found page on show. The same class
 * makes the neighbours that a container asks for. A neighbour whose text has been cut is filled at
 * once, and one that is not comes as a placeholder. When the container announces that placeholder,
 * a further jump fills the page in place. While a jump is loading, no neighbours are given out.
 */
#include "PageEngine/Controllers/PagingReaderController.h"

#include "Foundation/Config/ConfigDefine.h"
#include "PageEngine/Pagination/ChapterContentManager.h"

#include <algorithm>

// The operations that stand on the jump. The jump itself is in PagingReaderControllerJump.cpp.

namespace ql {

namespace {

using enum BookPageType;

QLOnePageInfo atPage(qsizetype chapterIndex, qsizetype page, BookPageVC *pageVC = nullptr)
{
    return QLOnePageInfo::onePageInfoWithChapterIndexPageIndexPageVC(chapterIndex, page, pageVC);
}

QLOnePageInfo atCharacter(qsizetype chapterIndex, qsizetype character, BookPageVC *pageVC = nullptr)
{
    return QLOnePageInfo::onePageInfoWithChapterIndexStartCharacterIndexPageVC(chapterIndex,
                                                                               character, pageVC);
}

} // namespace

void PagingReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>)
{
    // With no chapters the last index would be -1, and std::clamp in openAtReadingPlace needs an
    // upper bound no lower than 0.
    openAtReadingPlace(std::max<qsizetype>(0, rcTotalChapter() - 1));
}

void PagingReaderController::openAtReadingPlace(qsizetype lastChapter)
{
    Book &book = *this->book();
    if (book.hasReadingSubIndex()) {
        const qsizetype character = book.readingSubIndex();
        openAt(std::clamp<qsizetype>(book.readingChapterIndex, 0, lastChapter), character);
        return;
    }
    ChapterShare place = placeOfReadingPercent();
    // Without a known character the place is a share of the chapter. A saved chapter of 120 in a
    // book that ends at 99 opens 99, with the share kept.
    place.chapterIndex = std::clamp<qsizetype>(place.chapterIndex, 0, lastChapter);
    jumpAndShow(place);
    refillPlaceholderOf(place.chapterIndex);
}

ChapterShare PagingReaderController::placeOfReadingPercent() const
{
    return {book()->readingChapterIndex, book()->readingPercent};
}

void PagingReaderController::openAt(qsizetype chapterIndex, qsizetype character)
{
    // A new container or script shows the page again, and the character read on it stays the
    // anchor.
    const qsizetype anchor = anchoredCharacter(chapterIndex, character);
    jumpAndShow(atCharacter(chapterIndex, anchor));
    refillPlaceholderOf(chapterIndex);
}

/// The jump has started before the placeholder is made, so that the chapter is read and cut on
/// the workers meanwhile: making the first page of a reader can take the main thread a while.
void PagingReaderController::refillPlaceholderOf(qsizetype chapterIndex)
{
    // With no jump under way nothing would refill a placeholder, so none is shown. Otherwise the
    // placeholder becomes the jump's own page, and showing it again at the end finds it in the
    // container already.
    if (m_jump) {
        m_jump->target.pageVC = showPlaceholder(chapterIndex);
        m_jump->refillsPage = true;
    }
}

BookPageVC *PagingReaderController::showPlaceholder(qsizetype chapterIndex)
{
    BookPageVC *page = rcBookPageVCForPageChapterIndexPageType(0, chapterIndex, Placeholder);
    show(page);
    return page;
}

void PagingReaderController::show(BookPageVC *page)
{
    // The container takes over the page. Without one it is deleted here, but later, because
    // showPlaceholder still returns the pointer after this call.
    if (pageViewController())
        pageViewController()->setViewController(page);
    else
        page->deleteLater();
}

void PagingReaderController::jumpAndShow(const QLOnePageInfo &target, Completion completion)
{
    showWhenFound(target, std::nullopt, std::move(completion));
}

void PagingReaderController::jumpAndShow(const ChapterShare &place, Completion completion)
{
    showWhenFound(atCharacter(place.chapterIndex, 0), place.share, std::move(completion));
}

void PagingReaderController::showWhenFound(const QLOnePageInfo &target, std::optional<double> share,
                                           Completion completion)
{
    // The found page is shown on failure as well, unlike in jumpForSpeech. The completion may be
    // empty and runs after the page is in place.
    startJump(target, share, [this, completion](bool succeeded, const QLOnePageInfo &found) {
        show(found.pageVC);
        if (completion)
            completion(succeeded);
    });
}

void PagingReaderController::rcJumpToPageIndexCompletionBlock(qsizetype page, Completion completion)
{
    if (rcCurPageVCType() == Content)
        jumpAndShow(atPage(rcChapterIndex(), page), std::move(completion));
}

void PagingReaderController::rcJumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                                                 Completion completion)
{
    // A jump to the chapter being read is skipped while its text is in sight, so the reader stays
    // on the current page instead of going back to the first.
    if (chapterIndex != rcChapterIndex() || rcCurPageVCType() != Content || isLoading())
        jumpAndShow(atPage(chapterIndex, 0), std::move(completion));
}

void PagingReaderController::rcJumpToSubIndexInChapterChapterIndexCompletionBlock(
    qsizetype subIndex, qsizetype chapterIndex, Completion completion)
{
    jumpAndShow(atCharacter(chapterIndex, subIndex), std::move(completion));
}

void PagingReaderController::rcRefreshChapterContent()
{
    if (!pageViewController())
        return;
    for (BookPageVC *page : pageViewController()->viewControllers())
        page->reloadPage();

    // In a scroll the button that was pressed may be on a page below the current one.
    const QList<BookPageVC *> pages = pageViewController()->viewControllers();
    const auto failed = std::ranges::find(pages, Error, &BookPageVC::pageType);
    if (failed == pages.end() || isLoading())
        return;
    const qsizetype chapterIndex = (*failed)->chapterIndex;
    if (!book()->hasReadingSubIndex()) {
        const ChapterShare place = placeOfReadingPercent();
        // The stored place counts only for its own chapter. With a place in chapter 4 and the
        // error on a page of chapter 5, chapter 5 opens at its start.
        jumpAndShow(
            ChapterShare{chapterIndex, place.chapterIndex == chapterIndex ? place.share : 0});
        return;
    }
    const qsizetype character = book()->readingSubIndex();
    jumpAndShow(
        atCharacter(chapterIndex, chapterIndex == book()->readingChapterIndex ? character : 0));
}

BookPageVC *PagingReaderController::rcPageVCForChapterIndexCharacterInChapterSearchContent(
    qsizetype chapterIndex, qsizetype character, const QString &searchContent)
{
    BookPageVC *page = makePage();
    // It is shown by itself, outside any container.
    page->isForSlide = false;
    page->searchedContent = searchContent;
    // The page is a placeholder first and the jump's own target after, so it is filled in place
    // and can be handed to the caller before the text is there.
    rcReloadPageChapterIndexPageTypeForPageVC(0, chapterIndex, Placeholder, page);
    rcJumpToOnePageCompletionBlock(atCharacter(chapterIndex, character, page), {});
    return page;
}

void PagingReaderController::rcPrepareForSpeechChapterIndexWithBlock(qsizetype chapterIndex,
                                                                     SpeechCompletion block)
{
    // Chapter 0 passes without a look at the list. In a list of 10 chapters, index 9 is tried and
    // index 10 gets the message for the last chapter.
    if (chapterIndex < 0)
        block(false, "已经是第一章了");
    else if (chapterIndex > 0 && !hasChapterAfter(chapterIndex - 1))
        block(false, "已经是最后一章了");
    else
        jumpForSpeech(atPage(chapterIndex, 0), [block](bool succeeded) { block(succeeded, {}); });
}

void PagingReaderController::rcTurnNextPageToPageIndexWithSpeechingContentRange(qsizetype page,
                                                                                TextRange range)
{
    jumpForSpeech(atPage(rcChapterIndex(), page), [this, range](bool succeeded) {
        if (succeeded && !range.isEmpty())
            rcDrawHightLightForSpeechContentRange(range);
    });
}

/// A failure leaves the page that was being read in its place.
void PagingReaderController::jumpForSpeech(const QLOnePageInfo &target, Completion completion)
{
    rcJumpToOnePageCompletionBlock(target,
                                   [this, completion](bool succeeded, const QLOnePageInfo &found) {
                                       if (succeeded)
                                           show(found.pageVC);
                                       else
                                           found.pageVC->deleteLater();
                                       // Runs after the new page is shown, since the highlight is
                                       // drawn on the current page. Both callers pass a
                                       // completion, so it is not tested for being empty.
                                       completion(succeeded);
                                   });
}

void PagingReaderController::rcDrawHightLightForSpeechContentRange(TextRange range)
{
    if (BookPageVC *page = currentBookPageVC())
        page->drawHighLightForSpeechingContentRange(range);
}

ReaderNavType PagingReaderController::rcReaderNavType() const
{
    ReaderNavType buttons = QLBaseReaderController::rcReaderNavType() | NavSpeech | NavBookMark;
    return buttons.setFlag(NavScript, ConfigDefine::isOverSeaVersion());
}

TurnPageAnimation PagingReaderController::rcTurnPageAnimation() const
{
    return BookReaderSetting::sharedBookReaderSetting().turnPageAnimation;
}

bool PagingReaderController::rcCanMenuRespond() const
{
    return !isLoading() && QLBaseReaderController::rcCanMenuRespond();
}

BookPageVC *PagingReaderController::rcBookPageVCForPageChapterIndexPageType(qsizetype page,
                                                                            qsizetype chapterIndex,
                                                                            BookPageType type)
{
    BookPageVC *pageVC = makePage();
    rcReloadPageChapterIndexPageTypeForPageVC(page, chapterIndex, type, pageVC);
    return pageVC;
}

void PagingReaderController::rcReloadPageChapterIndexPageTypeForPageVC(qsizetype page,
                                                                       qsizetype chapterIndex,
                                                                       BookPageType type,
                                                                       BookPageVC *pageVC)
{
    const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
    const std::shared_ptr<ChapterContentManager> paginator = paginatorOf(chapterIndex);
    const qsizetype total = paginator ? paginator->totalPage() : 0;
    // The marker stands for the last page and can be resolved once pages are cut. With none cut it
    // gives -1, which the next test turns into an error page. A placeholder keeps the marker for
    // the jump that fills it.
    if (type == Content && page == lastPageMarker)
        page = total - 1;
    // This also guards the paginator below: without one the total is 0, so no page stays Content
    // and the null pointer is not used.
    if (type == Content && (page < 0 || page >= total))
        type = Error;

    pageVC->backgroundImage = backgroundImage();
    pageVC->pageType = type;
    pageVC->chapterIndex = chapterIndex;
    pageVC->chapterName = chapter ? chapter->vn : QString();
    pageVC->page = type == Error ? 0 : page;
    pageVC->totalPage = type == Error ? 1 : total;
    pageVC->contentStr =
        type == Content ? paginator->attributeContentStrForPageIndex(page) : AttributedText();
    pageVC->contentLocationInChapter = pageVC->contentStr.range.location;
    pageVC->needsBigTitle = showsBigTitle() && page == 0;
    completePage(*pageVC);
    // Comes last, so that the page is rebuilt from the fields set above.
    pageVC->reloadPage();
}

bool PagingReaderController::hasChapterAfter(qsizetype chapterIndex) const
{
    return chapterIndex + 1 < book()->listedChapterCount();
}

bool PagingReaderController::hasChapterBefore(qsizetype chapterIndex) const
{
    return chapterIndex > 0 && chapterIndex < book()->listedChapterCount();
}

BookPageVC *
PagingReaderController::pageViewControllerViewControllerAfterViewController(BookPageVC *page)
{
    if (!canTurnFrom(page))
        return nullptr;
    // The text tells whether the chapter goes on; the count of pages may still be growing.
    if (page->rangeInChapter().end() < page->contentStr.chapter.text.size())
        return neighbourInChapter(page->chapterIndex, page->page + 1);
    if (!hasChapterAfter(page->chapterIndex))
        return nullptr;
    return rcBookPageVCForPageChapterIndexPageType(0, page->chapterIndex + 1, Placeholder);
}

BookPageVC *
PagingReaderController::pageViewControllerViewControllerBeforeViewController(BookPageVC *page)
{
    if (!canTurnFrom(page))
        return nullptr;
    if (page->page > 0)
        return neighbourInChapter(page->chapterIndex, page->page - 1);
    if (!hasChapterBefore(page->chapterIndex))
        return nullptr;
    // How many pages the chapter before has may not be known yet, so the marker asks for the last
    // one.
    return rcBookPageVCForPageChapterIndexPageType(lastPageMarker, page->chapterIndex - 1,
                                                   Placeholder);
}

bool PagingReaderController::canTurnFrom(const BookPageVC *page) const
{
    // A placeholder has no text to tell where its chapter ends, and a turn during a jump would
    // start from a page that may be replaced. The container gets null and has no page to turn to.
    return page && page->pageType != Placeholder && !isLoading();
}

BookPageVC *PagingReaderController::neighbourInChapter(qsizetype chapterIndex, qsizetype page)
{
    // Pages count from 0, so with 12 cut, page 11 is made with its text and page 12 as a
    // placeholder. Asked for as Content, page 12 would become an error page.
    const bool isCut = page < rcTotalPageOfChapterIndex(chapterIndex);
    return rcBookPageVCForPageChapterIndexPageType(page, chapterIndex,
                                                   isCut ? Content : Placeholder);
}

void PagingReaderController::pageViewControllerWillTransitionToViewControllers(BookPageVC *page)
{
    // The page itself is the target, so it is filled where it lies in the container. A neighbour
    // that came with its text needs no jump.
    if (page && page->pageType == Placeholder)
        rcJumpToOnePageCompletionBlock(atPage(page->chapterIndex, page->page, page), {});
}

} // namespace ql
