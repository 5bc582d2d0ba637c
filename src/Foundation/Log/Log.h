#pragma once

#include "Foundation/Log/LogErrorCode.h"
#include "Foundation/Record/BaseObject.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace ql {

class Log;
using LogPtr = std::shared_ptr<Log>;

/// One record of the error log.
class Log : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// A record of this moment, machine and user, with every secret masked.
    static LogPtr logWithMessageTypeErrorCodeBookId(const QString &message, const QString &type,
                                                    LogErrorCode code,
                                                    std::optional<qint64> bookId);

    /// Now, shifted so that its UTC text reads as the time in Beijing.
    static QDateTime getBeijingTime();

    /// The hardware identifier, and the name that the log service knows it by.
    static QString platform();
    static QString platformString(const QString &identifier = platform());

    /// The same record, or the same error of the same book in the same version.
    bool isEqual(const Log &other) const;

    QDateTime time;
    LogErrorCode errorCode{};
    QString type;
    QString message;
    /// Milliseconds since 1970, raised where needed to exceed that of every record stored before.
    QString logID;
    QString version;
    QString systemVersion;
    QString phoneModel;
    /// Tells only whether there was a token.
    QString userToken;
    QString userUN;
    QString userUNID;
    QString bookId;
};

} // namespace ql
