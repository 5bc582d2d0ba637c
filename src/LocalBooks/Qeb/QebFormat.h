#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// QEB books, whose text segments are inflated at import into files beside the book, and then
/// read as text.
LocalFormat qebFormat();

} // namespace ql
