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
};

} // namespace ql
