#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// UMD books, converted at import into a text file beside the book, and then read as text.
LocalFormat umdFormat();

} // namespace ql
