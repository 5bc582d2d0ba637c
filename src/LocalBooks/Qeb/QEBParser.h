#pragma once

#include "LocalBooks/Qeb/QebBook.h"

/// Makes the record of a QEB file. QebBook::handleQebBookContent() then makes it readable.
namespace ql::QEBParser {

Result<QebBookPtr> parseredQebBookFromFilePath(const QString &path);

/// For an online book that was downloaded whole, as the file of its one chapter.
Result<QebBookPtr> parseredQebBookFromChapter(const Chapter &chapter);

} // namespace ql::QEBParser
