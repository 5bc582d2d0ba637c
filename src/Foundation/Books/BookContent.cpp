// What a book offers while it is read or removed: its text, labels, position and files.

#include "Foundation/Books/Book.h"
#include "Foundation/Books/BookProviders.h"
#include "Foundation/Files/LocalBookTypes.h"

#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace ql {

namespace {

// Held just for the copy or the swap of the cache, which is shared by the whole process and not
// kept per book.
std::mutex contentCacheMutex;
std::optional<BookContentCache> contentCache;

} // namespace

QString Book::contentOfChapterIndex(qsizetype chapterIndex) const
{
    const BookProviders &providers = BookProviders::shared();
    const BookProviders::Content &content = isLocalFile ? providers.localBookContentOfChapterIndex
                                                        : providers.onlineBookContentOfChapterIndex;
    // Calling an empty std::function throws, so a provider that was not set has to be caught here
    // and gives a null string.
    return content ? content(*this, chapterIndex) : QString();
}

QString Book::pureTextContentOfChapterIndex(qsizetype chapterIndex) const
{
    return contentOfChapterIndex(chapterIndex);
}

std::optional<BookContentCache> Book::bookContentCache()
{
    const std::scoped_lock lock(contentCacheMutex);
    // The copy is made while the lock is held, so the caller's value stays whole when another
    // thread replaces the cache.
    return contentCache;
}

void Book::setBookContentCache(std::optional<BookContentCache> cache)
{
    const std::scoped_lock lock(contentCacheMutex);
    // After the swap the old value sits in the parameter, which outlives the lock. Freeing a large
    // cache therefore doesn't make other threads wait.
    contentCache.swap(cache);
}

void Book::clearSpaceCache()
{
    setBookContentCache(std::nullopt);
    // A packed list is left as it is; the shared content cache has already been dropped by then.
    if (chapters.isPacked())
        return;
    for (qsizetype index = 0; index < chapters.size(); ++index) {
        // Looks before it edits, because editChapter() copies a chapter that something else holds.
        // A snapshot with the old chapter keeps its pages.
        if (chapters.value(index)->chapterContentManager)
            editChapter(index).chapterContentManager.reset();
    }
}

void Book::deleteAllChapterContents()
{
    // A local book takes this branch alone: no downloads are stopped and no download folder is
    // removed.
    if (isLocalFile) {
        deleteLocalFiles(importedFilePath(), localBookType);
        return;
    }

    // First, so that no download that is just ending brings the folder back.
    if (const auto &stopDownloads = BookProviders::shared().deleteAllDownloadingChaptersOfBook)
        stopDownloads(*this);
    discardPath(bookDirectoryPathOfBookid(bookId()));
}

void Book::deleteLocalFiles(const QString &file, LocalBookType type)
{
    if (QFileInfo(file).isFile())
        discardPath(file);

    // Tried even when the file itself is already gone, so a leftover folder still goes.
    const QString folder = pathWithoutExtension(file);
    // All three tests matter: without the type and the location, a user's own folder that merely
    // shares the file's name would be deleted.
    const bool hasFolder = LocalBookTypes::traitsOf(type).testFlag(BookTrait::FolderBesideFile);
    if (hasFolder && QFileInfo(folder).isDir()
        && isInsideFolder(folder, FileDefine::quillaneLocalBookDirectory()))
        discardPath(folder);
}

QList<BookLabelPtr> Book::bookLabelsOfChapterIndex(qsizetype chapterIndex) const
{
    QList<BookLabelPtr> labels = bookLabels;
    // removeIf() detaches this copy first, so the book's own list keeps all its labels. The labels
    // themselves are shared with it.
    labels.removeIf([=](const BookLabelPtr &label) { return label->chapterIndex != chapterIndex; });
    return labels;
}

void Book::addBookLabel(const BookLabelPtr &label)
{
    // Label lists are read without null checks, as in bookLabelsOfChapterIndex(), so a null must
    // not get in.
    if (!label)
        return;

    m_labelIndex.follow(bookLabels);
    // Held by value, so `equal` stays valid while the index and the book's list change below.
    const QList<BookLabel *> sameChapter = m_labelIndex.labelsOfChapter(label->chapterIndex);
    const auto equal = std::find_if(sameChapter.begin(), sameChapter.end(),
                                    [&](const BookLabel *old) { return old->isEqual(*label); });
    QList<BookLabel *> overlapped;
    // An equal label is replaced where it stands, and other overlaps stay. Otherwise every
    // overlapping label of the chapter gives way: with ranges 10–20 and 30–40 present, a new 15–35
    // removes both and goes first.
    if (equal == sameChapter.end()) {
        std::copy_if(sameChapter.begin(), sameChapter.end(), std::back_inserter(overlapped),
                     [&](const BookLabel *old) { return old->range.intersects(label->range); });
    }

    // Changed alone, the list is not copied.
    m_labelIndex.release();
    if (equal != sameChapter.end()) {
        *std::find_if(bookLabels.begin(), bookLabels.end(),
                      [&](const BookLabelPtr &old) { return old.get() == *equal; }) = label;
        m_labelIndex.replace(*equal, label.get());
    } else {
        if (!overlapped.isEmpty()) {
            bookLabels.removeIf(
                [&](const BookLabelPtr &old) { return overlapped.contains(old.get()); });
            m_labelIndex.remove(label->chapterIndex, overlapped);
        }
        bookLabels.prepend(label);
        m_labelIndex.prepend(label.get());
    }
    // Each change above was made to the list and the index alike; only then may the index take the
    // list up again.
    m_labelIndex.adopt(bookLabels);
}

qsizetype Book::readingSubIndex()
{
    // A derived value is kept, even 0 or -1, until setReadingSubIndex() replaces it; passing
    // nullopt there makes the next call derive again. Deriving may also move readingChapterIndex,
    // so read that after this call.
    if (!m_readingSubIndex)
        m_readingSubIndex = deriveReadingSubIndex();
    return *m_readingSubIndex;
}

void Book::setReadingSubIndex(std::optional<qsizetype> subIndex)
{
    m_readingSubIndex = subIndex;
}

qsizetype Book::deriveReadingSubIndex()
{
    if (isImageBook())
        return page;

    const BookProviders &providers = BookProviders::shared();
    if (!isSplitFromOneText()) {
        const auto &inChapter = providers.compatVersionSubIndexFromPercentInChapterInChapterIndex;
        // The percentage counts within the current chapter here, so the chapter index stays.
        return inChapter ? inChapter(*this, readingChapterIndex, readingPercent) : 0;
    }

    const auto &inBook = providers.compatVersionSubIndexFromPercentInBookWithChapterIndex;
    if (!inBook)
        return 0;
    const ReadingPosition position = inBook(*this, readingPercent);
    // In a book split from one text the percentage spans the whole book, so it decides the chapter
    // as well. Without a provider the chapter stays and the sub-index is 0.
    readingChapterIndex = position.chapterIndex;
    return position.subIndex;
}

} // namespace ql
