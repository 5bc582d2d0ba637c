#pragma once

#include "LocalServer/Http/Origin.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ql::server {

struct Request
{
    enum class Method { Get, Head, Post };

    Method method = Method::Get;
    /// Which of the server's addresses it came to.
    Origin origin = Origin::Content;
    QString path;
    /// The items of the query and of a form body, decoded.
    QHash<QString, QString> parameters;
    /// The body as it came, for one that is not a form.
    QByteArray body;

    /// Adds the items of "key=value&key=value".
    void addForm(const QByteArray &form);

    /// The header fields, by name in lower case.
    QHash<QByteArray, QByteArray> headers;

    QString text(const QString &key) const { return parameters.value(key); }
    qint64 number(const QString &key, qint64 fallback = 0) const;
    /// Empty when the field is absent. `name` is in lower case.
    QByteArray header(const QByteArray &name) const { return headers.value(name); }
};

/// Takes the next piece of a streamed body. False once the client has gone or the server stops:
/// the writer then gives up. An empty piece only asks whether to go on.
using Sink = std::function<bool(const QByteArray &piece)>;

/// A body that is written piece by piece after its handler has returned, outside the server's
/// request lock, so that a long or slow one holds up no other request.
struct Stream
{
    /// The whole body's length. A stream without one is sent in chunks, with no Content-Length.
    std::optional<qint64> length;
    /// Writes `length` bytes from `offset` on (the rest, for a stream of unknown length) into the
    /// sink. False cuts the answer short.
    std::function<bool(qint64 offset, qint64 length, const Sink &sink)> write;
};

struct Response
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    /// Further header fields, sent as they stand.
    QList<std::pair<QByteArray, QByteArray>> headers;
    /// When set, it is the body, and `body` is ignored.
    std::shared_ptr<const Stream> stream;

    /// The first field of that name, case ignored; empty when there is none.
    QByteArray header(const QByteArray &name) const;

    static Response json(const QJsonObject &object);
    static Response svg(const QString &picture);
    static Response error(int status);
};

/// The response as the request's single byte range asks for it: 206 with Content-Range, 416 for
/// a range past the end, and the whole for an If-Range that names neither the response's ETag nor
/// its Last-Modified. Only a 200 of a known length to a GET or HEAD is cut; every such answer says
/// that it takes ranges. The listener does no ranges of its own.
Response ranged(const Request &request, Response whole);

/// The three answers that an operation can give.
namespace answer {

Response list(const QJsonArray &records = {});
Response record(const QJsonObject &record);
Response refusal(const QString &message);
/// A refusal that says what stands instead.
Response refusal(const QString &message, const QJsonObject &record);
Response tokenExpired();

} // namespace answer

} // namespace ql::server
