#pragma once

#include "OnlineBooks/Reading/QLOnlineReaderController.h"

#include <functional>

namespace ql {

/// What the two operators' readers share: the book's information comes first, once, and the
/// operator, not the content server, decides in its answer for the text whether a chapter may be
/// read, so there is no payment step of its own.
class PartnerReaderController : public QLOnlineReaderController
{
public:
    using QLOnlineReaderController::QLOnlineReaderController;

    /// Fetches the book's information and takes it into the book.
    virtual void getBookInfoWithCompletion(std::function<void(bool succeeded)> completion) = 0;

protected:
    /// Fetches the book's information first while the book has no charge type.
    void onlineLoadChapters() override;
    /// Goes straight on to the text.
    void onlineAskPayment() override;
    /// Asks for each neighbour's text that is neither stored nor on its way, and for more of the
    /// list when the chapter is the last in it.
    void loadBeforeAndAfterCentered(qsizetype chapterIndex) override;

    virtual bool isChapterOnItsWay(qsizetype chapterIndex) const = 0;
    /// Asks for the chapter's text without asking the user anything.
    virtual void fetchChapter(qsizetype chapterIndex) = 0;

private:
    void fetchNeighbour(qsizetype chapterIndex);

    bool m_isLoadingList = false;
};

} // namespace ql
