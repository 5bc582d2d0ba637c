#pragma once

namespace ql {

/// Once for a home: TXT books lose their chapters, to be cut again when next opened, and QEB and
/// UMD books have theirs rebuilt.
void clearChaptersForAllLocalPureTextBook();

} // namespace ql
