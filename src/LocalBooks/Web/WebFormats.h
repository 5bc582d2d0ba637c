#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql {

/// The documents that a web page shows: HTML pages, from their own folder, and office files, by
/// way of a PDF of them. Nothing is read at import.
LocalFormat webDocumentFormat(LocalBookType type);

/// Whether the reader shows the book by way of a PDF of it.
bool isOfficeDocument(const Book &book);

} // namespace ql
