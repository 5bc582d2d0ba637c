#include "OnlineBooks/BookCheck.h"

namespace ql {

void vaildBookInContainerVCWithBlock(const BookPtr &book, const Screen *,
                                     BookCheckCompletion completion)
{
    if (!book || !completion)
        return;
    // A local book needs nothing before it opens, so it is answered at once and unasked. An
    // online book opens as well, and its reader fetches the chapters that it needs.
    completion(BookCheckResult::Open, {});
}

} // namespace ql
