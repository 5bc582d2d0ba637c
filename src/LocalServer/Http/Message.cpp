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

Response tokenExpired()
{
    return Response::json({{"rs", -1}, {"em", "登录已过期"}});
}

} // namespace answer

} // namespace ql::server
