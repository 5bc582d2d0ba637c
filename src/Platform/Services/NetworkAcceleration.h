#pragma once

#include <QStringList>

/// Shortens the first request to each of our servers by resolving its name ahead of time.
/// Main thread only.
namespace ql::NetworkAcceleration {

/// The servers are addresses with their schemes.
void start(const QStringList &servers);

/// Resolves the names again, as after a time away.
void activate();
void stop();

} // namespace ql::NetworkAcceleration
