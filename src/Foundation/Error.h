#pragma once

#include <QString>

namespace ql {

/// The request did not reach the server, or its answer did not arrive.
inline constexpr QLatin1String kUrlLoadingErrorDomain("kUrlLoadingErrorDomain");

/// The server answered, and refused.
inline constexpr QLatin1String
    kQuillaneCustomNetworkErrorDomain("kQuillaneCustomNetworkErrorDomain");

/// A failure that is handed on to whoever tells the user, where its kind matters as well as its
/// text.
struct Error
{
    QString domain;
    qint64 code = 0;
    QString localizedDescription;
};

} // namespace ql
