/*
 * Uses the index of the current content page as the reading position and finds bookmarks by it, so
 * a page that showFormatError() has turned into an error page has neither position nor bookmark.
 */
#include "LocalBooks/Pictures/PictureReaderController.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Pages/ScaledBookPageVC.h"

namespace ql {

std::optional<qsizetype> PictureReaderController::rcSubIndex() const
{
    const BookPageVC *page = currentBookPageVC();
    if (!page || page->pageType != BookPageType::Content)
        return std::nullopt;
    return page->page;
}

QList<BookMarkPtr> PictureReaderController::rcBookMarksInThisPage() const
{
    const std::optional<qsizetype> page = rcSubIndex();
    // The first match ends the search, so duplicate marks on one page still give one.
    for (const BookMarkPtr &mark : std::as_const(book()->bookMarks)) {
        if (page && mark->chapterIndex == rcChapterIndex() && mark->subIndex == *page)
            return {mark};
    }
    return {};
}

ReaderNavType PictureReaderController::rcReaderNavType() const
{
    return QLBaseReaderController::rcReaderNavType() | NavBookMark;
}

void PictureReaderController::showFormatError(ScaledBookPageVC &page)
{
    page.pageType = BookPageType::Error;
    page.message = localized("格式错误");
    page.reloadPage();
}

} // namespace ql
