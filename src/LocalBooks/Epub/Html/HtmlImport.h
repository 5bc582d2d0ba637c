#pragma once

#include "LocalBooks/Epub/Html/ImportedText.h"

namespace ql {

class EpubLocation;

/// Walks the HTML once and gives its visible text, with one line break between blocks and a
/// marker for each picture. Style sheets that it links to are read from `location`.
ImportedText importHtml(const QString &html, const EpubLocation &location);

} // namespace ql
