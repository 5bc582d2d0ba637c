#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// Compiled help files, whose pages a web view shows straight from the file.
LocalFormat chmFormat();

} // namespace ql
