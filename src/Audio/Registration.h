#pragma once

namespace ql {

/// The audiobooks' record classes.
void registerAudio();

} // namespace ql
