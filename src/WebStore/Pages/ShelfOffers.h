#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

class WebView;

/// The shelf's copy of the book when the user put it there. A book that the shelf recommends to a
/// new user is not yet the user's, nor on the account's online shelf.
BookPtr collectedCopyOf(const QString &bookId);

/// Shows a store page's offers to put a book on the shelf as done for the books that the shelf
/// holds now, so that a page need not load again to learn it. An offer is an element with the
/// book's id in "data-shelf-book"; it keeps its place and takes the words of "data-shelved-text".
/// Two short scripts, and one look-up on the shelf for each offer.
void markShelvedBooks(WebView &view);

} // namespace ql
