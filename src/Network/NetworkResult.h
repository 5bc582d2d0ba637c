#pragma once

#include <QJsonObject>
#include <QString>

namespace ql {

/// The outcome of one request to the content server.
struct NetworkResult
{
    /// The server accepted the request.
    bool isSucceed = false;
    QString errorCode;
    /// The server's message, when it refused.
    QString errorStr;
    /// The whole answer, when it accepted.
    QJsonObject resultDic;
    /// The body, for the error log.
    QString resultStr;
    /// For the error log, with its secrets masked. Only some operations set it.
    QString requestUrl;
};

/// An outcome with what was built from the answer. The model is null or empty when the request
/// failed, and may be so after a success too.
template<typename Model>
struct NetworkResultOf : NetworkResult
{
    Model resultModel{};
};

} // namespace ql
