#pragma once

#include "Network/NetworkError.h"

#include <QJsonObject>
#include <QString>

namespace ql {

/// How a request to the content server ended.
enum class ServerVerdict {
    /// No whole answer came: see the error.
    Unanswered,
    /// The server said no, or sent nothing usable. Its message, if it gave one, is errorStr.
    Refused,
    Accepted,
};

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
    /// Why no answer came; no error when one did.
    NetworkError error;

    ServerVerdict verdict() const
    {
        if (error)
            return ServerVerdict::Unanswered;
        return isSucceed ? ServerVerdict::Accepted : ServerVerdict::Refused;
    }
};

/// An outcome with what was built from the answer. The model is null or empty when the request
/// failed, unless the operation reads what its refusals give, and may be so after a success too.
template<typename Model>
struct NetworkResultOf : NetworkResult
{
    Model resultModel{};
};

} // namespace ql
