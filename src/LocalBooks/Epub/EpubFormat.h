#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// EPUB books, unpacked at import into a folder beside the book, whose package gives the chapters.
LocalFormat epubFormat();

} // namespace ql
