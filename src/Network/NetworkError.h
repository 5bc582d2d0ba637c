#pragma once

#include "Foundation/Error.h"

#include <QString>

namespace ql {

struct NetworkResult;

/// The server was reached, but what it sent could not be used or kept.
inline constexpr QLatin1String kDownloadErrorDomain("kDownloadErrorDomain");

/// The codes of kUrlLoadingErrorDomain and, from TooLarge on, of kDownloadErrorDomain.
enum class TransportError {
    BadAddress = 1,
    ConnectionFailed,
    TimedOut,
    Cancelled,
    TooLarge,
    HttpStatus,
    EmptyFile,
    WriteFailed,
    /// The body arrived whole but is not what was asked for.
    UnusableContent,
};

/// Why a request failed. A default one is no error, and tests false. Its localizedDescription is
/// in Simplified Chinese: show it through ViewUtils::showErrorTip() or localized().
struct NetworkError : Error
{
    /// For developers, with secrets masked.
    QString detail;

    static NetworkError transport(TransportError kind, const QString &detail = {});

    explicit operator bool() const { return !domain.isEmpty(); }
    bool is(TransportError kind) const;

    /// All of it in one line, for a log.
    QString description() const;
};

namespace PXNetworkError {

/// Code 10001, with the result's message or, when it has none, the tip.
NetworkError errorFromNetworkResultDefaultErrorTip(const NetworkResult &result, const QString &tip);

NetworkError errorWithErrorCodeWithErrorMessage(qint64 code, const QString &message);

} // namespace PXNetworkError

} // namespace ql
