#pragma once

#include <QString>

#include <optional>

// Addresses that the partners' clients build.
namespace ql {

/// Escapes what cannot stand in an address, and keeps the reserved characters, as the partners'
/// servers expect their parameters.
QString escapedParameter(const QString &value);

/// Whether the address lies on the same scheme, host and port as the site.
bool isOnSite(const QString &address, const QString &site);

/// The site's address followed by a path that an answer named, or nothing when that would lead
/// off the site, as "@other.host/" would.
std::optional<QString> siteAddress(const QString &site, const QString &path);

} // namespace ql
