#pragma once

#include "LocalBooks/Chm/CHMWebVC.h"
#include "PageEngine/Controllers/SinglePageReaderController.h"

#include <QPointer>

namespace ql {

/// Reads a CHM book as web pages, one at a time, in the no-animation container. The menu moves
/// through the pages in the order of the book's contents; nothing is cut into pages.
class QLCHMReaderController : public SinglePageReaderController, public PageNavigation
{
public:
    using SinglePageReaderController::SinglePageReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) override;

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::Chm; }

    PageNavigation *pageNavigation() override { return this; }
    void goHomePage() override;
    void goPrevPage() override;
    void goNextPage() override;

    /// Null before the reader is entered.
    CHMWebVC *chmWeb() const { return m_chmWeb; }

private:
    QPointer<CHMWebVC> m_chmWeb;
};

} // namespace ql
