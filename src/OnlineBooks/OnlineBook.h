#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Text/AppLanguage.h"

// What a book of the content server or of a partner adds to Book.
namespace ql {

/// Stores the book, adds it to the online shelf and subscribes its push topic. A temporary book
/// stops being one.
void addOnlineBookToBookShelf(const BookPtr &book);

/// These do nothing for a book that gets no new chapters.
void subscribeOnPush(const Book &book);
void unsubscribeOnPush(const Book &book);

/// Takes over what the server says of the book; the reader's own data stays.
void updateWithServerBook(Book &book, const Book &details);
/// Logs a chapter count that is missing, or that does not suit a book that is one file.
void checkPropertyVctAndIswr(const Book &book);
/// The server has chapters that the list held here has not caught up with.
bool hasPendingChapterUpdate(const Book &book);

/// The book is one EPUB, QEB or comic file, listed as its only chapter until it has arrived.
bool isWholeFileBook(const Book &book);

/// The chapter of the book is free, or obtained by a right that still holds.
bool isChapterAvailable(const Book &book, const Chapter &chapter);
/// The chapter can be had without buying: it is available, or the book is read whole.
bool isFreeToDownload(const Book &book, const Chapter &chapter);
/// Every chapter that can be had without buying is on the device. Not while the chapter list is
/// empty or behind the server's, as then it is not known which chapters those are.
bool isEveryFreeChapterDownloaded(const Book &book);

bool isDownloadedOfChapterIndex(const Book &book, qsizetype chapterIndex);
bool isWholeReadBookDownloaded(const Book &book);
/// Everything that was asked for is on the device, and something was asked for.
bool isAllAvaliableChaperDownloaded(Book &book);
/// As above, and at least two chapters after the reading position can be read without a network.
bool isNeedShowOffLineSymbol(Book &book);

/// The text of a downloaded chapter as paragraphs in the chosen script; null if there is none.
/// Safe on a worker that has a snapshot.
QString onlineBookContentOfChapterIndex(const Book &book, qsizetype chapterIndex);
/// The same for a chapter's file, in the given script.
QString textOfChapterFile(const QString &path, AppLanguage language);

/// The character or page at a share of the chapter; -1 for a kind of book that has neither.
qsizetype compatVersionSubIndexFromPercentInChapterInChapterIndex(const Book &book,
                                                                  qsizetype chapterIndex,
                                                                  double percent);

} // namespace ql
