/*
 * Shows a PDF page by page, with the book's reading sub-index as the page number. Entering puts up
 * a placeholder and opens the document in the background; when that ends, the saved page replaces
 * it. Jumps store the new position first and then show it by the same route, while page turns
 * build the neighbour of the page given.
 */
#include "LocalBooks/Pdf/QLPdfReaderController.h"

#include "PageEngine/Pages/ScaledBookPageVC.h"

namespace ql {

void QLPdfReaderController::rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>)
{
    // Entering again reuses the open document, with no placeholder.
    if (m_pdfDocument) {
        showSavedPage();
        return;
    }

    // As a content page it would pass for page 0 and could be saved as the position.
    BookPageVC *placeholder = makePage<ScaledBookPageVC>();
    placeholder->pageType = BookPageType::Placeholder;
    pageViewController()->setViewController(placeholder);

    PdfDocument::openInBackground(book()->localFilePath(), this, [this](PdfDocumentPtr document) {
        m_pdfDocument = std::move(document);
        showSavedPage();
    });
}

void QLPdfReaderController::rcJumpToPageIndexCompletionBlock(qsizetype page, Completion completion)
{
    // A jump before the document is open is dropped: the position stays and the completion is not
    // called.
    if (!m_pdfDocument || !pageViewController())
        return;
    book()->setReadingSubIndex(page);
    showSavedPage();
    if (completion)
        completion(true);
}

void QLPdfReaderController::rcJumpToSubIndexInChapterChapterIndexCompletionBlock(
    qsizetype subIndex, qsizetype, Completion completion)
{
    // With a single chapter, the index within it is the page number.
    rcJumpToPageIndexCompletionBlock(subIndex, std::move(completion));
}

BookPageVC *QLPdfReaderController::rcBookPageVCForPageChapterIndexPageType(qsizetype page,
                                                                           qsizetype, BookPageType)
{
    return pdfBookPageVCForPage(page);
}

BookPageVC *
QLPdfReaderController::pageViewControllerViewControllerAfterViewController(BookPageVC *page)
{
    return pageIfItExists(page->page + 1);
}

BookPageVC *
QLPdfReaderController::pageViewControllerViewControllerBeforeViewController(BookPageVC *page)
{
    return pageIfItExists(page->page - 1);
}

BookPageVC *QLPdfReaderController::pdfBookPageVCForPage(qsizetype page)
{
    auto *view = makePage<ScaledBookPageVC>();
    view->totalPage = countOfPages();
    // Of 10 pages, 12 gives 9 and -1 gives 0. With no pages the upper bound is -1, and the outer
    // max brings it back to 0.
    view->page = std::max<qsizetype>(0, std::min(page, view->totalPage - 1));
    const PdfPage pdfPage{m_pdfDocument, view->page};
    if (pdfPage.size().isEmpty()) {
        showFormatError(*view);
    } else {
        view->setPdfPage(pdfPage);
        view->reloadPage();
    }
    return view;
}

void QLPdfReaderController::showSavedPage()
{
    if (pageViewController())
        pageViewController()->setViewController(pdfBookPageVCForPage(book()->readingSubIndex()));
}

BookPageVC *QLPdfReaderController::pageIfItExists(qsizetype page)
{
    // Null marks either end of the book. Without this check the clamping above would show the last
    // page again on turning past it.
    return page >= 0 && page < countOfPages() ? pdfBookPageVCForPage(page) : nullptr;
}

} // namespace ql
