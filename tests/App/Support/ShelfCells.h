#pragma once

#include "Foundation/Books/Book.h"

#include <QString>

namespace ql {
class BookShelfCollectionViewCell;
}

namespace ql::test {

/// The cell of the shelf's grid on show for the book with this title; null if none shows.
BookShelfCollectionViewCell *cellOf(const QString &title);

/// The book on the shelf with this title, shown or not; null if there is none.
BookPtr shelfBookTitled(const QString &title);

} // namespace ql::test
