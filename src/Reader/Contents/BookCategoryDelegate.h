#pragma once

#include <QtGlobal>

#include <functional>

namespace ql {

/// The reading screen, as the lists of a book's places need it. A completion may be empty.
class BookCategoryDelegate
{
public:
    virtual void jumpToChapterIndexCompletionBlock(qsizetype chapterIndex,
                                                   std::function<void(bool)> completion) = 0;
    virtual void
    jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex, qsizetype chapterIndex,
                                                       std::function<void(bool)> completion) = 0;

protected:
    ~BookCategoryDelegate() = default;
};

} // namespace ql
