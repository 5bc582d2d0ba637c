#pragma once

#include "Foundation/Books/Chapter.h"
#include "Platform/Core/Result.h"

namespace ql {

/// Writes a partner chapter's text as its file, whole or not at all.
Status writeChapterText(const Chapter &chapter, const QString &text);

/// The error that a chapter whose text cannot be kept gives.
inline constexpr qint64 kChapterNotWritten = 111;

} // namespace ql
