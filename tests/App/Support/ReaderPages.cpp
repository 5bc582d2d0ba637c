/*
 * Searches the widgets for a visible page of type Content whose text contains the given string;
 * the cast passes over widgets of other kinds.
 */
#include "App/Support/ReaderPages.h"

#include "PageEngine/Pages/BookPageVC.h"
#include "Support/Ui.h"

namespace ql::test {

bool showsChapterText(const QString &text)
{
    return findWidget([&text](QWidget *widget) {
               const auto *page = dynamic_cast<BookPageVC *>(widget);
               return page && page->isVisible() && page->pageType == BookPageType::Content
                      && page->contentStr.string().contains(text);
           })
           != nullptr;
}

} // namespace ql::test
