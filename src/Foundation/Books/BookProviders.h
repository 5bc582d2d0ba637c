#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Core/Result.h"

#include <algorithm>
#include <functional>
#include <map>

namespace ql {

struct ReadingPosition
{
    qsizetype chapterIndex = 0;
    qsizetype subIndex = 0;
};

/// A place in a chapter as a share of the chapter's text, which the chapter list alone can give:
/// the reader turns it into a character with the text that it reads to cut the chapter anyway.
struct ChapterShare
{
    qsizetype chapterIndex = 0;
    double share = 0;

    /// The character at the share of a text of that length, the last one at most.
    qsizetype characterIn(qsizetype length) const
    {
        if (length <= 0)
            return 0;
        const auto character = qsizetype(double(length) * std::clamp(share, 0.0, 1.0));
        return std::min(character, length - 1);
    }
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
