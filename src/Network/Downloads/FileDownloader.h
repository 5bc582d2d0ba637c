#pragma once

#include "Network/Http/RequestHandle.h"
#include "Network/NetworkError.h"

#include <QUrl>

#include <functional>

class QObject;

/// Fetches an http(s) address into a file. The body streams into a temporary file that replaces
/// the destination only after a whole, non-empty 2xx answer, so whatever stands there is complete.
/// Main thread only.
namespace ql::FileDownloader {

struct Download
{
    QUrl url;
    /// The folders above it are made.
    QString destination;
    /// May be null. `total` is -1 when the server does not tell it.
    std::function<void(qint64 received, qint64 total)> onProgress;
    /// May be null. Judges the whole body on a worker before it is kept: an error refuses it, and
    /// the destination stays as it was. The body is then held in memory as well.
    std::function<NetworkError(const QByteArray &body)> check;
};

/// Calls `completion` once, never before this returns; the error is false on success. A download
/// that is cancelled, or whose receiver goes, stops without a call.
RequestHandle start(Download download, const QObject *receiver,
                    std::function<void(const NetworkError &)> completion);

} // namespace ql::FileDownloader
