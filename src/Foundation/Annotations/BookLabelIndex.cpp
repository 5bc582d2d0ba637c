/*
 * Groups raw label pointers by chapter. The copy of the list keeps those labels alive; between
 * release() and adopt() only the caller's list does.
 */
#include "Foundation/Annotations/BookLabelIndex.h"

namespace ql {

void BookLabelIndex::follow(const QList<BookLabelPtr> &labels)
{
    // Handled apart because after release() the copy is empty too, and two empty lists can count
    // as shared, which would leave old groups standing.
    if (labels.isEmpty()) {
        m_described = {};
        m_byChapter.clear();
        return;
    }
    if (m_described.isSharedWith(labels))
        return;
    m_byChapter.clear();
    for (const BookLabelPtr &label : labels)
        m_byChapter[label->chapterIndex].append(label.get());
    m_described = labels;
}

QList<BookLabel *> BookLabelIndex::labelsOfChapter(qsizetype chapterIndex) const
{
    return m_byChapter.value(chapterIndex);
}

void BookLabelIndex::release()
{
    m_described = {};
}

void BookLabelIndex::replace(BookLabel *old, BookLabel *with)
{
    QList<BookLabel *> &group = m_byChapter[old->chapterIndex];
    // The old label must still be alive and in its group, and the new one must belong to the same
    // chapter.
    group[group.indexOf(old)] = with;
}

void BookLabelIndex::remove(qsizetype chapterIndex, const QList<BookLabel *> &gone)
{
    m_byChapter[chapterIndex].removeIf([&](BookLabel *label) { return gone.contains(label); });
}

void BookLabelIndex::prepend(BookLabel *label)
{
    m_byChapter[label->chapterIndex].prepend(label);
}

void BookLabelIndex::adopt(const QList<BookLabelPtr> &labels)
{
    m_described = labels;
}

} // namespace ql
