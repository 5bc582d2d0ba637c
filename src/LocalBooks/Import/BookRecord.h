#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Core/Result.h"

namespace ql {

/// Makes the record for a file of the import folder, converting the formats that need it. The
/// record has its type, its file and, where the format gives them, its name and chapters.
Result<BookPtr> makeBookRecord(const QString &path, LocalBookType type);

} // namespace ql
