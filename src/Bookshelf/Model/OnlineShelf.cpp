/*
 * Holds the process's single OnlineShelf, built on the first call of shared().
 */
#include "Bookshelf/Model/OnlineShelf.h"

namespace ql {

OnlineShelf &OnlineShelf::shared()
{
    static OnlineShelf shelf;
    return shelf;
}

} // namespace ql
