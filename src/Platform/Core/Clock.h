#pragma once

#include <QDateTime>

#include <optional>

/// The wall clock. Everything that depends on the date asks here, so that tests can set it.
namespace ql::Clock {

QDateTime now();

/// Stops the clock at the given moment; without one it follows the system again.
void setFixedTime(const std::optional<QDateTime> &time);

} // namespace ql::Clock
