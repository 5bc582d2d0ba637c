#pragma once

#include "Foundation/Books/Book.h"
#include "Network/NetworkError.h"

#include <functional>

// An online book holds the start of its chapter list and fetches the rest page by page. Loads of
// one book may overlap. Completions run on the main thread and may be empty.
namespace ql {

inline constexpr qsizetype chapterPageSize = 500;

/// `finished` tells that the list is complete.
using ChapterListCompletion =
    std::function<void(const BookPtr &book, const NetworkError &error, bool finished)>;

/// The page, counted from 1, that holds the first chapter which the book lacks.
qsizetype nextChapterPageNumber(const Book &book);

/// Fetches that page from the book's source.
void loadChapterListCompletion(const BookPtr &book, ChapterListCompletion completion);

/// Fetches pages until the book holds more than `count` chapters or the list is complete.
void loadChapterListWithGivenCountWithCompletion(const BookPtr &book, qsizetype count,
                                                 ChapterListCompletion completion);

/// Fetches all that is missing, which also finds the chapters published since the last time.
void checkAndUpdateChapters(const BookPtr &book, ChapterListCompletion completion = {});

/// Makes the content server the source of its own books' pages.
void registerContentServerChapterPages();

} // namespace ql
