#pragma once

#include <QtGlobal>

#include <functional>

namespace ql {

/// The reading screen, as the lists of bookmarks and notes need it. A completion may be empty.
class BookLabelListDelegate
{
public:
    virtual void
    jumpToSubIndexInChapterChapterIndexCompletionBlock(qsizetype subIndex, qsizetype chapterIndex,
                                                       std::function<void(bool)> completion) = 0;
    /// A list that may have removed highlights is closing.
    virtual void bookLabelVCWillDisappear() = 0;
    /// Bookmarks the page being read.
    virtual void addCurrentBookMark() = 0;

protected:
    ~BookLabelListDelegate() = default;
};

} // namespace ql
