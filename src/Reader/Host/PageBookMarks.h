#pragma once

// Bookmarks of the page being read. Each operation tells the user how it went.

namespace ql {

class QLBaseReaderController;

void addCurrentBookMark(const QLBaseReaderController &reader);

/// Removes every bookmark of the page, or adds one if it has none.
void addOrRemoveBookMarkInThisPage(const QLBaseReaderController &reader);

} // namespace ql
