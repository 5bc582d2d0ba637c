/*
 * Finds a book by its title, either as a cell that the shelf's grid has in view or among the
 * cached books; where titles repeat, the first match wins.
 */
#include "App/Support/ShelfCells.h"

#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Support/Ui.h"

namespace ql::test {

BookShelfCollectionViewCell *cellOf(const QString &title)
{
    if (auto *grid = find<ShelfCollectionView>()) {
        for (const auto &[index, cell] : grid->visibleCells()) {
            auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
            // A cell may be of another kind or have no book, so both are ruled out before the
            // title is read.
            if (bookCell && bookCell->book() && bookCell->book()->bookName == title)
                return bookCell;
        }
    }
    return nullptr;
}

BookPtr shelfBookTitled(const QString &title)
{
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (book->bookName == title)
            return book;
    }
    return nullptr;
}

} // namespace ql::test
