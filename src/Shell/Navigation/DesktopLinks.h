#pragma once

class QUrl;

namespace ql {

/// Hands a web or mail address to the desktop's own browser or mail program. On a desktop that
/// has none, a toast says that the link could not be opened.
void openWithDesktop(const QUrl &address);

} // namespace ql
