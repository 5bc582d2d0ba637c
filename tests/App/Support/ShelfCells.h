#pragma once

#include <QString>

namespace ql {
class BookShelfCollectionViewCell;
}

namespace ql::test {

/// The cell of the shelf's grid on show for the book with this title; null if none shows.
BookShelfCollectionViewCell *cellOf(const QString &title);

} // namespace ql::test
