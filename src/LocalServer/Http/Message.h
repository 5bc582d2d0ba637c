#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace ql::server {

struct Request
{
    QString path;
    /// The items of the query and of a form body, decoded.
    QHash<QString, QString> parameters;
    /// The body as it came, for one that is not a form.
    QByteArray body;

    /// Adds the items of "key=value&key=value".
    void addForm(const QByteArray &form);

    QString text(const QString &key) const { return parameters.value(key); }
    qint64 number(const QString &key, qint64 fallback = 0) const;
};

struct Response
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;

    static Response json(const QJsonObject &object);
    static Response svg(const QString &picture);
    static Response error(int status);
};

/// The three answers that an operation can give.
namespace answer {

Response list(const QJsonArray &records = {});
Response record(const QJsonObject &record);
Response refusal(const QString &message);
Response tokenExpired();

} // namespace answer

} // namespace ql::server
