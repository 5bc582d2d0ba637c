#pragma once

#include "Bookshelf/Model/BookShelfDataSource.h"

namespace ql {

class Screen;
enum class ShelfBookAction;
enum class ShelfNavButton;
enum class ShelfMenuEntry;

/// Where the shelf leads beyond itself: a tapped book through its check into the reader, the
/// add item's choice of where to find books, the ads, the pages of a book and of the menu, and
/// the book that the reader reopens at launch.
namespace ShelfRoutes {

/// Checks the book's source, whole-book download and purchase from `host`, then opens it, buys
/// it or downloads it as the check answers. The answer is dropped once `host` is gone.
void checkAndOpenBook(const BookPtr &book, Screen &host);

/// A book tapped on the shelf, opened as above. A recommended one also goes onto the online
/// shelf, and the recommendations count as seen.
void openTappedBook(const BookPtr &book, Screen &host);

/// A tap on the add item, a book or an ad; the shelf's own taps change nothing here.
void followTap(const ShelfClick &click, Screen &host);

/// The comment or the detail page of a book; no other action leads to a page.
void openBookPage(ShelfBookAction action, const BookPtr &book);

/// The pages that the menu's entries for downloads, feedback and the about page lead to.
void openMenuPage(ShelfMenuEntry entry);

void showAd(const AdvPtr &ad);

/// The navigation bar's buttons that lead away: the user centre, the tasks and back. False for
/// the shelf's own.
bool followNavButton(ShelfNavButton button, Screen &host);

/// The sheet of the add item: search, the store, or the Wi-Fi transfer pushed onto `host`'s stack.
void performActionForAddItemInBookShelf(Screen &host);

/// The stored book to reopen at launch; null when the setting is off or the book is gone.
BookPtr bookToReadOnceLaunch();

} // namespace ShelfRoutes

} // namespace ql
