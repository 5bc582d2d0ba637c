#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// Plain text, chaptered when it is first opened.
LocalFormat textFormat();

} // namespace ql
