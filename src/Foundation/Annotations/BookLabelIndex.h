#pragma once

#include "Foundation/Annotations/BookLabel.h"

#include <QHash>
#include <QList>

namespace ql {

/// A book's labels grouped by chapter, each group in the order of the book's list, so that adding a
/// label looks only at its own chapter's. It holds a copy of the list it describes: the list's data
/// stays shared with that copy until someone changes the list, so a list changed anywhere else is
/// noticed without looking at it, and the groups are built again. A label's chapter is taken to
/// stay what it was when the label joined the list.
class BookLabelIndex
{
public:
    /// Builds the groups again unless they describe `labels` as it stands.
    void follow(const QList<BookLabelPtr> &labels);

    /// The chapter's labels, in the order of the list.
    QList<BookLabel *> labelsOfChapter(qsizetype chapterIndex) const;

    /// Lets go of the copy, so that the caller can change the list without copying it. Every change
    /// then goes through replace(), remove() and prepend(), and adopt() hands the list back.
    void release();
    void replace(BookLabel *old, BookLabel *with);
    void remove(qsizetype chapterIndex, const QList<BookLabel *> &gone);
    void prepend(BookLabel *label);
    void adopt(const QList<BookLabelPtr> &labels);

private:
    QList<BookLabelPtr> m_described;
    QHash<qsizetype, QList<BookLabel *>> m_byChapter;
};

} // namespace ql
