#pragma once

#include "Foundation/Books/Book.h"
#include "Network/NetworkError.h"

#include <functional>

/// Keeps the shelf and the reading positions of online books in step with the server. A request
/// that fails is made up for by the next getOnlineBooks(). Main thread only.
namespace ql::BookUpdateManager {

/// From now on every return to the foreground synchronises.
void instance();

/// Merges the online shelf into the local one, and then posts kOnlineBookShelfUpdatedNotificaton
/// or, for an empty one, kOnlineBookShelfNOBooksNotificaton.
void getOnlineBooks();

void addBookToOnlineShelf(const BookPtr &book);
/// Uploads the reading position.
void updateOnlineBook(const BookPtr &book);

/// A book that the online shelf does not hold succeeds at once. The completion may be empty.
void deleteOnlineBookCompleteBlock(
    const BookPtr &book, std::function<void(const NetworkError &error, bool succeeded)> completion);
/// Sends the removals that failed earlier.
void deleteOnlineBooksToDelete();

/// Brings the details of the shelf's online books up to date, and offers to fetch again those
/// whose text was revised. The flag tells that the shelf should reload.
void batchCheckBooksUpdateWithBlock(std::function<void(bool changed)> completion);

} // namespace ql::BookUpdateManager
