#pragma once

#include "PageEngine/Controllers/PagingReaderController.h"

namespace ql {

/// Reads TXT, UMD and QEB books. A book without chapters gets them when it is first opened, and the
/// footer shows the place in the whole book.
class QLPureTextReaderController : public PagingReaderController
{
public:
    explicit QLPureTextReaderController(BookPtr book);
    ~QLPureTextReaderController() override;

    /// The book's saved position decides, whatever chapter is pending.
    void rcSetupWhenEnterReaderWithPendingChapterIndex(std::optional<qsizetype> pending) override;
    void rcJumpToReadingPercentOfBookCompletionBlock(double percent,
                                                     Completion completion) override;

protected:
    std::shared_ptr<ChapterContentManager> makePaginator(qsizetype chapterIndex) override;
    void completePage(BookPageVC &page) override;
    /// A share of the whole book.
    ChapterShare placeOfReadingPercent() const override;

private:
    void startChaptering();
    void chapteringEnded(const Notification &notification);

    bool m_isChaptering = false;
};

} // namespace ql
