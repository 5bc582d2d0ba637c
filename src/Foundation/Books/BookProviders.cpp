/*
 * Holds the process's one BookProviders, built on first use.
 */
#include "Foundation/Books/BookProviders.h"

namespace ql {

BookProviders &BookProviders::shared()
{
    static BookProviders providers;
    return providers;
}

} // namespace ql
