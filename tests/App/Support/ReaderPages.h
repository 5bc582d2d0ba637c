#pragma once

#include <QString>

namespace ql::test {

/// Whether a page of the reader that shows chapter text, and is on screen, holds the text.
bool showsChapterText(const QString &text);

} // namespace ql::test
