#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"

namespace ql {

/// The model of a book that one view shows whole, as a web page does, in the no-animation
/// container: nothing is cut into pages, the reader does not turn, and the menu answers taps. The
/// book counts as one chapter of one page, named after the book.
class SinglePageReaderController : public QLBaseReaderController
{
public:
    using QLBaseReaderController::QLBaseReaderController;

    qsizetype rcPageIndex() const override { return 0; }
    qsizetype rcTotalPage() const override { return 1; }
    qsizetype rcTotalPageOfChapterIndex(qsizetype) const override { return 1; }
    QString rcPageContent() const override { return {}; }
    std::optional<qsizetype> rcSubIndex() const override { return std::nullopt; }
    qsizetype rcChapterIndex() const override { return 0; }
    qsizetype rcTotalChapter() const override { return 1; }
    QString rcChapterName() const override { return book()->bookName; }

    TurnPageAnimation rcTurnPageAnimation() const override { return TurnPageAnimation::None; }
    bool rcCanReaderRespondToTurnPage() const override { return false; }
    bool rcCanMenuRespond() const override { return true; }

protected:
    /// The view takes the taps, for its links, so one on its text asks for the menu through here.
    void showReaderMenu() const
    {
        if (bookReaderVC())
            bookReaderVC()->showReaderMenu();
    }
};

} // namespace ql
