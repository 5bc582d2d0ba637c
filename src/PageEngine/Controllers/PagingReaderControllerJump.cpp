#include "PageEngine/Controllers/PagingReaderController.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "PageEngine/Pagination/PageGeometry.h"

#include <algorithm>

// The progressive jump, and the new layout after a change of font or size.

namespace ql {

namespace {

using State = ChapterContentManager::State;

/// The page that the target means, as soon as it is cut. What lies beyond the text is its last
/// page.
std::optional<qsizetype> wantedPage(const QLOnePageInfo &target,
                                    const ChapterContentManager &paginator)
{
    const qsizetype lastCut = paginator.totalPage() - 1;
    if (lastCut < 0)
        return std::nullopt;
    const bool isReached = target.isPageIndexVaild
                               ? target.pageIndex <= lastCut
                               : target.startCharacterIndex < paginator.pageRanges().back().end();
    if (!isReached && paginator.state() != State::Cut)
        return std::nullopt;
    if (target.isPageIndexVaild)
        return std::clamp<qsizetype>(target.pageIndex, 0, lastCut);
    return paginator.bookPageIndexWithCharacterIndex(target.startCharacterIndex);
}

} // namespace

std::shared_ptr<ChapterContentManager>
PagingReaderController::paginatorOf(qsizetype chapterIndex) const
{
    const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
    return chapter ? chapter->chapterContentManager : nullptr;
}

void PagingReaderController::rcJumpToOnePageCompletionBlock(const QLOnePageInfo &target,
                                                            JumpCompletion completion)
{
    startJump(target, std::nullopt, std::move(completion));
}

void PagingReaderController::startJump(const QLOnePageInfo &target, std::optional<double> share,
                                       JumpCompletion completion)
{
    if (std::exchange(m_jump, std::nullopt))
        jumpEnded();
    ++m_jumpCount;
    m_jump = {target, std::move(completion), !target.pageVC.isNull(), nullptr, share};
    beginJump();
}

void PagingReaderController::generatePages()
{
    if (!m_jump)
        return;
    const qsizetype chapterIndex = m_jump->target.chapterIndex;
    if (const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
        chapter && !chapter->chapterContentManager)
        setPagesOfChapterIndex(chapterIndex, makePaginator(chapterIndex));
    m_jump->paginator = paginatorOf(chapterIndex);
    if (m_jump->paginator)
        awaitWantedPage();
    else
        failJump();
}

void PagingReaderController::awaitWantedPage()
{
    const qsizetype chapterIndex = m_jump->target.chapterIndex;
    ChapterContentManager &paginator = *m_jump->paginator;
    const auto progress = whileJumping([this](const PagingProgress &) { endJumpIfPageIsCut(); });
    m_cutChapters.insert(chapterIndex);

    if (!paginator.isCutForCurrentStyle())
        startCut(paginator, chapterIndex, progress);
    else if (paginator.state() == State::Cutting)
        paginator.setProgressBlock(progress);
    endJumpIfPageIsCut();
}

void PagingReaderController::startCut(ChapterContentManager &paginator, qsizetype chapterIndex,
                                      std::function<void(const PagingProgress &)> block) const
{
    const ChapterPtr chapter = chapterOfChapterIndex(chapterIndex);
    const QString title = chapter && showsBigTitle() ? localized(chapter->vn) : QString();
    paginator.genernatePagesForChapterIndexChapterNameWithBlock(chapterIndex, title,
                                                                std::move(block));
}

std::shared_ptr<ChapterContentManager>
PagingReaderController::cutChapterIndexWithBlock(qsizetype chapterIndex,
                                                 std::function<void(const PagingProgress &)> block)
{
    std::shared_ptr<ChapterContentManager> paginator =
        chapterOfChapterIndex(chapterIndex) ? makePaginator(chapterIndex) : nullptr;
    if (paginator)
        startCut(*paginator, chapterIndex, std::move(block));
    return paginator;
}

/// Turns a share of the chapter into the target's character once the chapter's text is read, and
/// makes that character the one being read, as openAt() does. False while it waits for the text.
bool PagingReaderController::placeTargetAtShare()
{
    const std::optional<double> share = m_jump->share;
    if (!share)
        return true;
    const qsizetype length = m_jump->paginator->contentStr().size();
    if (length == 0)
        return false;
    QLOnePageInfo &target = m_jump->target;
    const qsizetype character = ChapterShare{target.chapterIndex, *share}.characterIn(length);
    target.startCharacterIndex = anchoredCharacter(target.chapterIndex, character);
    m_jump->share.reset();
    return true;
}

void PagingReaderController::endJumpIfPageIsCut()
{
    QLOnePageInfo &target = m_jump->target;
    const ChapterContentManager &paginator = *m_jump->paginator;
    if (!placeTargetAtShare() && paginator.state() != State::Cut)
        return;
    const std::optional<qsizetype> page = wantedPage(target, paginator);
    if (!page && paginator.state() != State::Cut)
        return;

    // A chapter without text forgets its paginator, so that another try reads it again.
    setPagesOfChapterIndex(target.chapterIndex, page ? m_jump->paginator : nullptr);
    if (page) {
        const TextRange range = paginator.bookRangeWithPage(*page);
        target.pageIndex = *page;
        target.startCharacterIndex = range.location;
        target.pageContentLength = range.length;
    }
    endJump(page ? BookPageType::Content : BookPageType::Error);
}

void PagingReaderController::failJump()
{
    if (m_jump)
        endJump(BookPageType::Error);
}

void PagingReaderController::endJump(BookPageType type)
{
    Jump jump = *std::exchange(m_jump, std::nullopt);
    QLOnePageInfo &target = jump.target;
    const bool succeeded = type == BookPageType::Content;
    jumpEnded();

    // A turn that fell back has taken its placeholder away, and the reader has not moved.
    if (jump.refillsPage && !target.pageVC) {
        layOutAgainIfNeeded();
        return;
    }
    if (!target.pageVC)
        target.pageVC = makePage();
    rcReloadPageChapterIndexPageTypeForPageVC(target.pageIndex, target.chapterIndex, type,
                                              target.pageVC);
    if (succeeded) {
        const TextRange shown{target.startCharacterIndex, target.pageContentLength};
        if (m_anchor && m_anchor->chapterIndex == target.chapterIndex
            && shown.contains(m_anchor->character)) {
            m_anchor->pageStart = shown.location;
        }
        book()->readingChapterIndex = target.chapterIndex;
        book()->setReadingSubIndex(characterReadOn(target.chapterIndex, shown));
    }

    const QPointer alive(this);
    if (jump.completion)
        jump.completion(succeeded, target);
    if (alive)
        layOutAgainIfNeeded();
}

void PagingReaderController::rcFontChanged()
{
    layOutAgainIfNeeded();
}

void PagingReaderController::screenSizeChanged()
{
    layOutAgainIfNeeded();
}

/// The anchor while the page that begins there is the one it gave, else that page's own start,
/// which becomes the anchor.
qsizetype PagingReaderController::anchoredCharacter(qsizetype chapterIndex, qsizetype pageStart)
{
    if (!m_anchor || m_anchor->chapterIndex != chapterIndex || m_anchor->pageStart != pageStart)
        m_anchor = Anchor{chapterIndex, pageStart, pageStart};
    return m_anchor->character;
}

qsizetype PagingReaderController::characterReadOn(qsizetype chapterIndex, TextRange page) const
{
    const bool holdsAnchor = m_anchor && m_anchor->chapterIndex == chapterIndex
                             && m_anchor->pageStart == page.location
                             && page.contains(m_anchor->character);
    return holdsAnchor ? m_anchor->character : page.location;
}

std::optional<qsizetype> PagingReaderController::rcReadingCharacter() const
{
    const std::optional<qsizetype> pageStart = rcSubIndex();
    if (!pageStart)
        return std::nullopt;
    return characterReadOn(rcChapterIndex(), rcRangeOfThisPageInChapter());
}

/// Cuts again whatever was cut for other settings, starting with the page that is wanted or shown.
/// During a jump the shown page has to wait; the jump's end comes back here for it.
void PagingReaderController::layOutAgainIfNeeded()
{
    discardStalePages();
    if (m_jump) {
        if (m_jump->paginator)
            awaitWantedPage();
        return;
    }

    const BookPageVC *page = currentBookPageVC();
    if (!page || page->pageType != BookPageType::Content
        || page->contentStr.style == PageGeometry::currentTextStyle()) {
        return;
    }
    const qsizetype anchor = anchoredCharacter(page->chapterIndex, page->rangeInChapter().location);
    jumpAndShow(QLOnePageInfo::onePageInfoWithChapterIndexStartCharacterIndexPageVC(
        page->chapterIndex, anchor));
}

/// Goes over the chapters that were read, not the whole book. They keep their text.
void PagingReaderController::discardStalePages()
{
    const TextStyle style = PageGeometry::currentTextStyle();
    if (std::exchange(m_checkedStyle, style) == style)
        return;
    m_cutChapters.removeIf([this](qsizetype chapterIndex) {
        const std::shared_ptr<ChapterContentManager> paginator = paginatorOf(chapterIndex);
        if (paginator && paginator->isCutForCurrentStyle())
            return false;
        if (paginator)
            paginator->discardPages();
        return true;
    });
}

} // namespace ql
