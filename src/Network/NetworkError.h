#pragma once

#include <QString>

namespace ql {

struct NetworkResult;

inline constexpr QLatin1String
    kQuillaneCustomNetworkErrorDomain("kQuillaneCustomNetworkErrorDomain");
inline constexpr QLatin1String kTransportErrorDomain("kTransportErrorDomain");

/// The codes of kTransportErrorDomain. The last three come from downloads only.
enum class TransportError {
    BadAddress = 1,
    ConnectionFailed,
    TimedOut,
    Cancelled,
    TooLarge,
    HttpStatus,
    EmptyFile,
    WriteFailed,
};

/// Why a request failed. A default one is no error, and tests false.
struct NetworkError
{
    QString domain;
    qint64 code = 0;
    /// For the user, in Simplified Chinese: show it through localized().
    QString localizedDescription;
    /// For developers, with secrets masked.
    QString detail;

    static NetworkError transport(TransportError kind, const QString &detail = {});

    explicit operator bool() const { return !domain.isEmpty(); }
    bool is(TransportError kind) const;

    /// Everything above in one line, for a log.
    QString description() const;
};

namespace PXNetworkError {

/// Code 10001, with the result's message or, when it has none, the tip.
NetworkError errorFromNetworkResultDefaultErrorTip(const NetworkResult &result, const QString &tip);

NetworkError errorWithErrorCodeWithErrorMessage(qint64 code, const QString &message);

} // namespace PXNetworkError

} // namespace ql
