#pragma once

#include "PageEngine/Pages/BookPageVC.h"

#include <QPointer>

namespace ql {

/// The target of a jump: a chapter, a page or a character in it, and the page view to show it in.
/// A jump that succeeds fills in the rest.
struct QLOnePageInfo
{
    static QLOnePageInfo onePageInfoWithChapterIndexStartCharacterIndexPageVC(
        qsizetype chapterIndex, qsizetype character, BookPageVC *pageVC = nullptr)
    {
        return {.chapterIndex = chapterIndex, .startCharacterIndex = character, .pageVC = pageVC};
    }

    static QLOnePageInfo onePageInfoWithChapterIndexPageIndexPageVC(qsizetype chapterIndex,
                                                                    qsizetype pageIndex,
                                                                    BookPageVC *pageVC = nullptr)
    {
        return {.chapterIndex = chapterIndex,
                .pageIndex = pageIndex,
                .isPageIndexVaild = true,
                .pageVC = pageVC};
    }

    qsizetype chapterIndex = 0;
    qsizetype startCharacterIndex = 0;
    qsizetype pageContentLength = 0;
    /// May be lastPageMarker.
    qsizetype pageIndex = 0;
    /// False when the page is to be found from the character.
    bool isPageIndexVaild = false;
    /// The page view to refill; null when the jump is to make one.
    QPointer<BookPageVC> pageVC;
};

} // namespace ql
