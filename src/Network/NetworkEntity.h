#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <chrono>

namespace ql {

enum class HttpMethod { Post = 1, Get = 2 };

/// One request before it is sent.
struct NetworkEntity
{
    using Parameters = QMap<QString, QString>;

    /// The whole address with its query, escaped. The senders add nothing to it.
    QString url;
    /// What the query is built from, as plain text. A null text is left out, an empty one is not.
    Parameters parameters;
    HttpMethod method = HttpMethod::Get;
    QByteArray bodyData;
    /// Zero for the sender's own.
    std::chrono::milliseconds timeout{};
};

} // namespace ql
