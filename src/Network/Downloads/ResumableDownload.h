#pragma once

#include "Network/Http/RequestHandle.h"
#include "Network/NetworkError.h"

#include <QMap>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

/// Fetches an http(s) address into a partial file that outlives a pause, and goes on from its end
/// at the next start. A resumed request asks for the rest with Range, guarded by If-Range with the
/// validator (ETag or Last-Modified) of the answer that began the file; an answer that does not
/// continue exactly there starts the file over, so two versions of a file are never joined. The
/// partial file moves to its destination only after a whole, non-empty 2xx answer. Main thread.
namespace ql::ResumableDownload {

struct Download
{
    QUrl url;
    /// Where the bytes gather. The folders above it are made.
    QString partialPath;
    /// The validator of the answer that began the partial file; empty starts it over.
    QByteArray validator;
    /// Asked on a worker once the whole file is there, for a free place to move it to; asked
    /// again when another file took that place first, for the file there is never replaced.
    std::function<QString()> destination;
    /// May be null. `total` is -1 when the server does not tell it.
    std::function<void(qint64 received, qint64 total)> onProgress;
    /// May be null. The validator of an answer that (re)starts the partial file, to be kept for
    /// the next resume; empty when the server gave none.
    std::function<void(const QByteArray &validator)> onValidator;
};

/// What a server said of an address, without its body.
struct Probe
{
    NetworkError error;
    int status = 0;
    /// Of the final answer, after any redirects.
    QMap<QString, QString> headers;
    QUrl finalUrl;
};

/// Calls `completion` once, never before this returns, with the path that the file was moved to,
/// or an error. Cancelling leaves the partial file for a later start, without a call.
RequestHandle start(Download download, const QObject *receiver,
                    std::function<void(const NetworkError &, const QString &path)> completion);

/// A HEAD request with the given time-out.
RequestHandle probe(const QUrl &url, std::chrono::milliseconds timeout, const QObject *receiver,
                    std::function<void(const Probe &)> completion);

/// The validator of an answer: its ETag, else its Last-Modified; empty when it has neither.
QByteArray validatorOf(const QByteArray &etag, const QByteArray &lastModified);

/// The first byte of a Content-Range such as "bytes 200-999/1000", with the whole size; nothing
/// when the field does not have that form.
std::optional<std::pair<qint64, qint64>> parseContentRange(const QByteArray &field);

} // namespace ql::ResumableDownload
