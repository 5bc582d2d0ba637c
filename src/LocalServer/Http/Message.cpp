#include "LocalServer/Http/Message.h"

#include <QJsonDocument>

namespace ql::server {

namespace {

QString decode(QByteArray text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
}

} // namespace

void Request::addForm(const QByteArray &form)
{
    for (const QByteArray &item : form.split('&')) {
        const qsizetype equals = item.indexOf('=');
        if (equals > 0)
            parameters.insert(decode(item.first(equals)), decode(item.sliced(equals + 1)));
    }
}

qint64 Request::number(const QString &key, qint64 fallback) const
{
    bool isNumber = false;
    const qint64 value = text(key).toLongLong(&isNumber);
    return isNumber ? value : fallback;
}

QByteArray Response::header(const QByteArray &name) const
{
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

namespace {

struct ByteRange
{
    qint64 first = 0;
    qint64 last = 0;
};

/// A single "bytes=first-last", "bytes=first-" or "bytes=-suffix" within `total`; nothing for
/// anything else, which is answered whole. `unsatisfiable` is set for a range past the end.
std::optional<ByteRange> parseRange(const QByteArray &field, qint64 total, bool &unsatisfiable)
{
    unsatisfiable = false;
    const QByteArray prefix = "bytes=";
    if (!field.startsWith(prefix) || field.contains(','))
        return std::nullopt;
    const QByteArray bounds = field.sliced(prefix.size()).trimmed();
    const qsizetype dash = bounds.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = bounds.first(dash).toLongLong(&firstOk);
    const qint64 last = bounds.sliced(dash + 1).toLongLong(&lastOk);
    if (dash == 0) {
        if (!lastOk || last <= 0)
            return std::nullopt;
        if (total == 0) {
            unsatisfiable = true;
            return std::nullopt;
        }
        return ByteRange{std::max<qint64>(0, total - last), total - 1};
    }
    if (!firstOk || first < 0 || (dash + 1 < bounds.size() && (!lastOk || last < first)))
        return std::nullopt;
    if (first >= total) {
        unsatisfiable = true;
        return std::nullopt;
    }
    return ByteRange{first, dash + 1 < bounds.size() ? std::min(last, total - 1) : total - 1};
}

bool ifRangeHolds(const Request &request, const Response &response)
{
    const QByteArray condition = request.header("if-range").trimmed();
    if (condition.isEmpty())
        return true;
    // A weak validator never allows a range.
    if (condition.startsWith("W/"))
        return false;
    if (condition.startsWith('"'))
        return condition == response.header("ETag");
    return condition == response.header("Last-Modified");
}

} // namespace

Response ranged(const Request &request, Response whole)
{
    const bool isRead =
        request.method == Request::Method::Get || request.method == Request::Method::Head;
    const std::optional<qint64> total =
        whole.stream ? whole.stream->length : std::optional<qint64>(whole.body.size());
    if (whole.status != 200 || !isRead || !total)
        return whole;
    whole.headers.emplaceBack("Accept-Ranges", "bytes");

    const QByteArray field = request.header("range");
    if (field.isEmpty() || !ifRangeHolds(request, whole))
        return whole;
    bool unsatisfiable = false;
    const std::optional<ByteRange> range = parseRange(field, *total, unsatisfiable);
    if (unsatisfiable) {
        Response refusal = Response::error(416);
        refusal.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(*total));
        return refusal;
    }
    if (!range)
        return whole;

    const qint64 length = range->last - range->first + 1;
    whole.status = 206;
    whole.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(range->first) + '-'
                                                   + QByteArray::number(range->last) + '/'
                                                   + QByteArray::number(*total));
    if (whole.stream) {
        const std::shared_ptr<const Stream> source = whole.stream;
        const qint64 start = range->first;
        whole.stream = std::make_shared<Stream>(Stream{
            .length = length,
            .write =
                [source, start](qint64 offset, qint64 count, const Sink &sink) {
                    return source->write(start + offset, count, sink);
                },
        });
    } else {
        whole.body = whole.body.sliced(range->first, length);
    }
    return whole;
}

Response Response::json(const QJsonObject &object)
{
    return {.contentType = "application/json; charset=utf-8",
            .body = QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

Response Response::svg(const QString &picture)
{
    return {.contentType = "image/svg+xml", .body = picture.toUtf8()};
}

Response Response::error(int status)
{
    return {.status = status, .contentType = "text/plain", .body = QByteArray::number(status)};
}

namespace answer {

Response list(const QJsonArray &records)
{
    return Response::json({{"rs", 1}, {"em", ""}, {"dt", records}});
}

Response record(const QJsonObject &record)
{
    return list(QJsonArray{QJsonValue(record)});
}

Response refusal(const QString &message)
{
    return Response::json({{"rs", 0}, {"em", message}});
}

Response refusal(const QString &message, const QJsonObject &record)
{
    return Response::json({{"rs", 0}, {"em", message}, {"dt", QJsonArray{record}}});
}

Response tokenExpired()
{
    return Response::json({{"rs", -1}, {"em", "登录已过期"}});
}

} // namespace answer

} // namespace ql::server
