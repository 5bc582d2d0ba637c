#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Core/Result.h"

#include <functional>
#include <map>

namespace ql {

struct ReadingPosition
{
    qsizetype chapterIndex = 0;
    qsizetype subIndex = 0;
};

/// What a book needs of the layers above it. The application fills this once at start, before any
/// other thread runs; an entry left empty gives no text, the chapter's start, or does nothing.
struct BookProviders
{
    static BookProviders &shared();

    /// Workers call these too, each with a snapshot of its own.
    using Content = std::function<QString(const Book &, qsizetype chapterIndex)>;
    Content localBookContentOfChapterIndex;
    Content onlineBookContentOfChapterIndex;

    /// The position at a share of the whole book.
    std::function<ReadingPosition(const Book &, double percent)>
        compatVersionSubIndexFromPercentInBookWithChapterIndex;

    /// The position at a share of one chapter; -1 for a kind of book that has none.
    std::function<qsizetype(const Book &, qsizetype chapterIndex, double percent)>
        compatVersionSubIndexFromPercentInChapterInChapterIndex;

    std::function<void(const Book &)> deleteAllDownloadingChaptersOfBook;

    /// For each source, fetches the page of the chapter list that follows the chapters the book
    /// has, and answers on the main thread.
    using ChapterPageHandler = std::function<void(Result<QList<ChapterPtr>>)>;
    std::map<BookSourceType, std::function<void(const BookPtr &, ChapterPageHandler)>>
        nextChapterPage;
};

} // namespace ql
