#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// Comic archives: a ZIP of pictures, unpacked beside the file when the book is first opened.
LocalFormat comicFormat();

} // namespace ql
