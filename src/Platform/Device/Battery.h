#pragma once

#include <optional>

namespace ql::Battery {

/// The charge from 0 to 1, at most a minute old; nothing on a machine without a battery.
/// Main thread only.
std::optional<double> level();

} // namespace ql::Battery
