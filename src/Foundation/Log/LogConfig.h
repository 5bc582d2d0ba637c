#pragma once

#include "Foundation/Log/Log.h"

#include <QJsonObject>

namespace ql {

class LogConfig;
using LogConfigPtr = std::shared_ptr<LogConfig>;

/// One rule of the log service's configuration: which part of the log it wants.
class LogConfig : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// "public" or "book".
    QString partname;
    /// For "public": 1 the public errors, 2 the crashes.
    qint64 level = 0;
};

namespace LoggerManager {

/// One rule for each element of the answer's "info", in order.
QList<LogConfigPtr> parserGetLogConfigData(const QJsonObject &answer);

/// The records that the rules select, rule by rule and oldest first within each, so that a record
/// that two rules select is there twice.
QList<LogPtr> findLogsWithLogConfigs(const QList<LogConfigPtr> &rules, const QList<LogPtr> &stored);

} // namespace LoggerManager

/// The form in which a record is uploaded.
namespace LogJSON {

/// Every field as the text that the log service expects; "(null)" for one that is missing.
QJsonObject dictionaryWithModel(const Log &log);

} // namespace LogJSON

} // namespace ql
