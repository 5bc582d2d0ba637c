#pragma once

#include <QStringList>

namespace ql {

inline constexpr QLatin1String kMaskedSecret("***");

/// Hides the values of tokens, passwords and the device identifier in a text that is to be logged
/// or shown. It finds them in queries, in queries escaped inside other addresses, and in JSON.
QString maskSecrets(QString text, const QStringList &furtherKeys = {});

} // namespace ql
