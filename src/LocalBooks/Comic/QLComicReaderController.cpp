/*
 * Turns jumps and page turns into a place, which is a chapter index with a page index, and fills a
 * page view for it. Both save the place in the book and then reload the view, which needs the
 * chapter's manager first and its picture second; each comes from memory or from a background job.
 * A view may be destroyed or moved to another place while a job runs, so the callbacks check for
 * both before they touch it.
 */
#include "LocalBooks/Comic/QLComicReaderController.h"

#include "LocalBooks/Comic/ComicContentManager.h"
#include "PageEngine/Pages/ScaledBookPageVC.h"

namespace ql {

void QLComicReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(
    std::optional<qsizetype>)
{
    const qsizetype page = book()->readingSubIndex();
    jumpTo({book()->readingChapterIndex, page});
}

void QLComicReaderController::rcJumpToPageIndexCompletionBlock(qsizetype page,
                                                               Completion completion)
{
    // The total is also zero while the chapter is still being unpacked; the jump is then dropped
    // and the completion is not called.
    if (rcTotalPage() > 0)
        jumpTo({rcChapterIndex(), page}, completion);
}

void QLComicReaderController::rcJumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                                                  Completion completion)
{
    if (chapterIndex != rcChapterIndex())
        jumpTo({chapterIndex, 0}, completion);
}

void QLComicReaderController::rcJumpToSubIndexInChapterChapterIndexCompletionBlock(
    qsizetype subIndex, qsizetype chapterIndex, Completion completion)
{
    jumpTo({chapterIndex, subIndex}, completion);
}

qsizetype QLComicReaderController::rcTotalPageOfChapterIndex(qsizetype chapterIndex) const
{
    const ManagerPtr manager = chapterContentManagerOfChapterIndex(chapterIndex);
    return manager ? manager->totalPage() : 0;
}

BookPageVC *QLComicReaderController::rcBookPageVCForPageChapterIndexPageType(qsizetype page,
                                                                             qsizetype chapterIndex,
                                                                             BookPageType)
{
    auto *view = makePage<ScaledBookPageVC>();
    view->type = ScaledPageType::Comic;
    view->usingPaging = true;
    view->page = page;
    view->chapterIndex = chapterIndex;
    // Zero while the chapter has no manager yet; fill() sets the real total later.
    view->totalPage = rcTotalPageOfChapterIndex(chapterIndex);
    return view;
}

void QLComicReaderController::rcReloadPageChapterIndexPageTypeForPageVC(qsizetype page,
                                                                        qsizetype chapterIndex,
                                                                        BookPageType,
                                                                        BookPageVC *pageVC)
{
    const QPointer view = dynamic_cast<ScaledBookPageVC *>(pageVC);
    if (!view)
        return;
    // A local file has no need of a chapter record, because one manager serves all its indexes.
    const bool exists = book()->isLocalFile || chapterOfChapterIndex(chapterIndex);
    const Place place = exists ? Place(chapterIndex, page) : Place(0, 0);
    // The view gets its place before any work starts, since the callback below compares the two to
    // learn whether the view still wants this page.
    std::tie(view->chapterIndex, view->page) = place;

    withManager(place.first, [this, view, place](const ManagerPtr &manager) {
        if (view && placeOf(*view) == place)
            fill(*view, manager);
    });
}

BookPageVC *
QLComicReaderController::pageViewControllerViewControllerAfterViewController(BookPageVC *page)
{
    // With a total of zero the end of the chapter is unknown. Without this check page 0 would pass
    // for the last page, and a turn would skip to the next chapter.
    const bool isUnpacking = page->totalPage == 0 && page->pageType == BookPageType::Content;
    if (isUnpacking)
        return nullptr;
    if (page->page < page->totalPage - 1)
        return pageAt({page->chapterIndex, page->page + 1});
    const bool hasNextChapter = page->chapterIndex < rcTotalChapter() - 1;
    return hasNextChapter ? pageAt({page->chapterIndex + 1, 0}) : nullptr;
}

BookPageVC *
QLComicReaderController::pageViewControllerViewControllerBeforeViewController(BookPageVC *page)
{
    // The marker stands for a last page whose index is not known yet, so the page before it cannot
    // be named until fill() has put a real index in the view.
    if (page->page == lastPageMarker)
        return nullptr;
    if (page->page > 0)
        return pageAt({page->chapterIndex, page->page - 1});
    return page->chapterIndex > 0 ? pageAt({page->chapterIndex - 1, lastPageMarker}) : nullptr;
}

void QLComicReaderController::pageViewControllerWillTransitionToViewControllers(BookPageVC *page)
{
    turnToChapterPageForPageVCIsContinuous(page, Turn::Continuous);
}

std::shared_ptr<ComicContentManager>
QLComicReaderController::chapterContentManagerOfChapterIndex(qsizetype index) const
{
    if (book()->isLocalFile)
        return m_ccm;
    const ChapterPtr chapter = chapterOfChapterIndex(index);
    return chapter ? std::dynamic_pointer_cast<ComicContentManager>(chapter->chapterContentManager)
                   : nullptr;
}

QLComicReaderController::Place QLComicReaderController::placeOf(const BookPageVC &page)
{
    return {page.chapterIndex, page.page};
}

BookPageVC *QLComicReaderController::pageAt(Place place)
{
    return rcBookPageVCForPageChapterIndexPageType(place.second, place.first,
                                                   BookPageType::Content);
}

void QLComicReaderController::jumpTo(Place place, const Completion &completion)
{
    if (!pageViewController())
        return;
    // The completion follows as soon as the page is in place; its picture may still be on the way.
    turnToChapterPageForPageVCIsContinuous(pageAt(place), Turn::Jump);
    if (completion)
        completion(true);
}

void QLComicReaderController::turnToChapterPageForPageVCIsContinuous(BookPageVC *page, Turn turn)
{
    book()->readingChapterIndex = page->chapterIndex;
    book()->setReadingSubIndex(page->page);
    // Reloading comes before showing, so a page whose manager and picture are in memory is already
    // filled when a jump puts it on screen.
    rcReloadPageChapterIndexPageTypeForPageVC(page->page, page->chapterIndex, page->pageType, page);
    if (turn == Turn::Jump)
        pageViewController()->setViewController(page);
}

// Calls `use` at once when the chapter is listed already, otherwise after a background job has
// unpacked and listed it.
void QLComicReaderController::withManager(qsizetype chapterIndex,
                                          std::function<void(const ManagerPtr &)> use)
{
    if (const ManagerPtr manager = chapterContentManagerOfChapterIndex(chapterIndex)) {
        use(manager);
        return;
    }

    // The job holds a snapshot and an index rather than the controller, which it must not touch
    // from another thread.
    const auto unpack = [comic = book()->textSnapshot(), chapterIndex] {
        auto manager = std::make_shared<ComicContentManager>();
        manager->setUncompressedFilePath(comic->contentOfChapterIndex(chapterIndex));
        return manager;
    };
    WorkQueue::background().run(this, unpack, [this, chapterIndex, use](const ManagerPtr &manager) {
        if (book()->isLocalFile)
            m_ccm = manager;
        else
            setPagesOfChapterIndex(chapterIndex, manager);
        use(manager);
    });
}

// Calls `use` before returning when the picture is cached, and later otherwise, so callers must
// not rely on either order.
void QLComicReaderController::withPicture(const ManagerPtr &manager, Place place,
                                          std::function<void(QImage)> use)
{
    if (const QImage *picture = m_pictures.object(place)) {
        // Passed by value, so the callback keeps the pixels even if a later insert evicts the
        // cached picture.
        use(*picture);
        return;
    }
    const auto decode = [manager, place] { return manager->contentOfPage(place.second); };
    WorkQueue::background().run(this, decode, [this, place, use](const QImage &picture) {
        // A failed decode is not cached, so the next request tries again; the callback still hears
        // of it through a null picture.
        if (!picture.isNull())
            m_pictures.insert(place, new QImage(picture));
        use(picture);
    });
}

void QLComicReaderController::fill(ScaledBookPageVC &view, const ManagerPtr &manager)
{
    const ChapterPtr chapter = chapterOfChapterIndex(view.chapterIndex);
    view.chapterName = chapter ? chapter->vn : QString();
    view.totalPage = manager->totalPage();
    // Of 20 pages, index 25 becomes 19. An empty chapter gives min(page, -1), raised to 0, and the
    // null picture of that page then leads to the format error.
    view.page = std::max<qsizetype>(0, std::min(view.page, view.totalPage - 1));
    // Shows the chapter's name and page count while the picture is still being decoded.
    view.reloadPage();

    const Place place = placeOf(view);
    withPicture(manager, place, [view = QPointer(&view), place](const QImage &picture) {
        if (!view || placeOf(*view) != place)
            return;
        view->comicImage = picture;
        if (picture.isNull())
            showFormatError(*view);
        else
            view->reloadPage();
    });
    // The empty callback is enough, because the aim is to have the next picture in the cache. Past
    // the last page the manager returns a null picture and nothing is stored.
    withPicture(manager, {place.first, place.second + 1}, [](const QImage &) {});
}

} // namespace ql
