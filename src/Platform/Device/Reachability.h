#pragma once

#include "Platform/Core/NotificationCenter.h"

#include <optional>

namespace ql {

enum class NetworkStatus { NotReachable = 0, WiFi = 1, Cellular = 2 };

/// Reachability::status() has changed since it was last asked for.
inline constexpr NotificationName
    kReachabilityChangedNotification("kReachabilityChangedNotification");

/// The kind of network that the machine is on. Main thread only.
namespace Reachability {

/// A wired, unknown or loopback-only machine counts as on Wi-Fi: its traffic costs nothing, and
/// the local server can be reached.
NetworkStatus status();

/// Reports the given status from now on; without one it follows the system again.
void setFixedStatus(std::optional<NetworkStatus> status);

} // namespace Reachability

} // namespace ql
