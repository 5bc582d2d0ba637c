#pragma once

#include "LocalBooks/Web/WebReaderVC.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QPointer>

namespace ql {

/// Reads an HTML book or an office document as one page that scrolls, in the no-animation
/// container. It keeps no position: the book opens at its top.
class QLWebReaderController : public QLBaseReaderController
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
    QString rcChapterName() const override { return book()->bookName; }

    ReaderMenuType rcReaderMenuType() const override { return ReaderMenuType::WebDocument; }
    TurnPageAnimation rcTurnPageAnimation() const override { return TurnPageAnimation::None; }
    bool rcCanReaderRespondToTurnPage() const override { return false; }
    bool rcCanMenuRespond() const override { return true; }

    /// Null before the reader is entered.
    WebReaderVC *webReader() const { return m_webReader; }

private:
    QPointer<WebReaderVC> m_webReader;
};

} // namespace ql
