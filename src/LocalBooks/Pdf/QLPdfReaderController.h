#pragma once

#include "LocalBooks/Pictures/PictureReaderController.h"
#include "Platform/Documents/PdfDocument.h"

namespace ql {

/// Reads a PDF file as one chapter. The file is opened, and its pages drawn, off the main thread.
class QLPdfReaderController : public PictureReaderController
{
public:
    using PictureReaderController::PictureReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) override;

    void rcJumpToPageIndexCompletionBlock(qsizetype page, Completion completion) override;
    void rcJumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex, qsizetype,
                                                              Completion completion) override;

    qsizetype rcTotalPage() const override { return countOfPages(); }
    qsizetype rcTotalPageOfChapterIndex(qsizetype) const override { return countOfPages(); }
    qsizetype rcChapterIndex() const override { return 0; }
    qsizetype rcTotalChapter() const override { return 1; }
    QString rcChapterName() const override { return book()->bookName; }

    BookPageVC *rcBookPageVCForPageChapterIndexPageType(qsizetype page, qsizetype,
                                                        BookPageType) override;
    BookPageVC *pageViewControllerViewControllerAfterViewController(BookPageVC *page) override;
    BookPageVC *pageViewControllerViewControllerBeforeViewController(BookPageVC *page) override;

    /// The nearest page that exists, as an error page when it cannot be read.
    BookPageVC *pdfBookPageVCForPage(qsizetype page);

    /// 0 until the document is open, and when it does not open.
    qsizetype countOfPages() const { return m_pdfDocument ? m_pdfDocument->pageCount() : 0; }

private:
    void showSavedPage();
    BookPageVC *pageIfItExists(qsizetype page);

    PdfDocumentPtr m_pdfDocument;
};

} // namespace ql
