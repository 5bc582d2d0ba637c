#pragma once

namespace ql {

/// Tells the lower layers how online books are listed, read and removed, and has bought chapters
/// downloaded from now on. Call it once, when the application object exists.
void registerOnlineBooks();

} // namespace ql
