#pragma once

#include "Foundation/Books/BookProviders.h"
#include "Platform/Core/NotificationCenter.h"

// The chapters, text and positions of a book that is one long text: TXT, UMD or QEB.

namespace ql {

/// A chaptering has ended. The result is false for a book without text, whose list is unchanged.
inline constexpr NotificationName
    kLocalTxtBookChapteringNotification("kLocalTxtBookChapteringNotification");
/// A BookPtr and a bool.
inline constexpr QLatin1String
    kLocalTxtBookChapteringNotificationBookKey("kLocalTxtBookChapteringNotificationBookKey");
inline constexpr QLatin1String
    kLocalTxtBookChapteringNotificationResultKey("kLocalTxtBookChapteringNotificationResultKey");

/// Whether the book has no chapters yet, or a TXT book has those of older rules.
bool needsChaptering(const Book &book);

/// Finds the book's chapters in the background, after any chaptering that was asked for before,
/// and posts the notification. A reading place in chapters found before moves with its text into
/// the new ones. Does not save the book.
void chaptering(const BookPtr &book);

/// Gives the book a chapter for each title, from its offset up to the next one, or up to `length`.
void setChaptersFromTable(Book &book, const QStringList &titles, const QList<qint64> &offsets,
                          qint64 length);

/// The whole text of the book's file, which is decoded once and then kept in the shared cache.
QString originalBookContent(const Book &book);

/// The length of the text in the unit of its chapters. It reads no file once there are chapters.
qint64 bookContentLength(const Book &book);

/// Reads one chapter, laid out in paragraphs and in the chosen script. It holds nothing of the
/// book, so it is cheap to make and any thread may call it.
using ChapterTextSource = std::function<QString()>;
ChapterTextSource chapterTextSource(const Book &book, qsizetype chapterIndex);

/// Null for a chapter that does not exist or lies outside the text.
QString localBookContentOfChapterIndex(const Book &book, qsizetype chapterIndex);

// A character index counts in a chapter's shown text, which has lost the file's spare white space.
// These conversions scale between the two.

/// From 0 to 1.
double percentInBookFromChapterIndexWithCharacterIndex(const Book &book, qsizetype chapterIndex,
                                                       qsizetype character);

/// The chapter at a share of the whole book, and the share of that chapter's text, from the
/// chapter list alone.
ChapterShare chapterShareOfPercentInBook(const Book &book, double percent);

/// Where a book that keeps only its `readingPercent` was read, from the chapter list alone.
ChapterShare chapterShareOfReadingPercent(const Book &book);

/// The same place as a character, for which it reads the chapter unless it has been cut.
ReadingPosition newlyVersionSubIndexFromPercentInBookWithChapterIndex(const Book &book,
                                                                      double percent);

/// For a position that was stored as a percent. The character is -1 for another kind of book, and
/// for chapters that were stored without their shares.
ReadingPosition compatVersionSubIndexFromPercentInBookWithChapterIndex(const Book &book,
                                                                       double percent);

} // namespace ql
