#include "Bookshelf/Model/ShelfItem.h"

namespace ql {

bool ShelfGroup::operator==(const ShelfGroup &other) const
{
    if (name != other.name || books.size() != other.books.size())
        return false;
    for (qsizetype i = 0; i < books.size(); ++i) {
        if (!books[i]->isEqual(*other.books[i]))
            return false;
    }
    return true;
}

BookPtr bookOf(const ShelfItem &item)
{
    const BookPtr *book = std::get_if<BookPtr>(&item);
    return book ? *book : nullptr;
}

const ShelfGroup *groupOf(const ShelfItem &item)
{
    return std::get_if<ShelfGroup>(&item);
}

QString keyOf(const ShelfItem &item)
{
    if (const ShelfGroup *group = groupOf(item))
        return "group:" + group->name;
    return bookOf(item)->bookId();
}

} // namespace ql
