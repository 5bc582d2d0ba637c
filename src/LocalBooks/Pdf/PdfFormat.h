#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// PDF documents, whose pages are drawn as pictures.
LocalFormat pdfFormat();

} // namespace ql
