#pragma once

namespace ql {

/// Makes this layer's record classes, text providers and reader controllers known to the layers
/// below. Called once at start, before any book is loaded.
void registerLocalBooks();

} // namespace ql
