#pragma once

#include "LocalBooks/Chm/CHMWebVC.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QPointer>

namespace ql {

/// Reads a CHM book as web pages, one at a time, in the no-animation container. The menu moves
/// through the pages in the order of the book's contents; nothing is cut into pages.
class QLCHMReaderController : public QLBaseReaderController
{
public:
    using QLBaseReaderController::QLBaseReaderController;

    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype>) override;

    qsizetype rcPageIndex() const override { return 0; }
    qsizetype rcTotalPage() const override { return 1; }
    qsizetype rcTotalPageOfChapterIndex(qsizetype) const override { return 1; }
    QString rcPageContent() const override { return {}; }
    std::optional<qsizetype> rcSubIndex() const override { return std::nullopt; }
    qsizetype rcChapterIndex() const override { return 0; }
    qsizetype rcTotalChapter() const override { return 1; }
    QString rcChapterName() const override;

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::Chm; }
    TurnPageAnimation rcTurnPageAnimation() const override { return TurnPageAnimation::None; }
    bool rcCanReaderRespondToTurnPage() const override { return false; }
    bool rcCanMenuRespond() const override { return true; }

    void goHomePage();
    void goPrevPage();
    void goNextPage();

    /// Null before the reader is entered.
    CHMWebVC *chmWeb() const { return m_chmWeb; }

private:
    QPointer<CHMWebVC> m_chmWeb;
};

} // namespace ql
