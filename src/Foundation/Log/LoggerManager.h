#pragma once

#include "Foundation/Log/Log.h"
#include "Foundation/Log/LogErrorCode.h"

#include <QStringList>

#include <optional>

namespace ql {

class Book;
class WorkQueue;

/// The error log, kept in the shared table until it is uploaded. Any thread may record, and none
/// waits. A message that the same user has in the log already is dropped. Secrets are masked.
namespace LoggerManager {

/// The form in which callers hand their messages over.
inline QString DDLog(const QString &text)
{
    return "Message:" + text;
}

void logPWithErrorCodeMessage(LogErrorCode code, const QString &message);

/// `book` may be null.
void logBWithErrorCodeErrorBookMessage(LogErrorCode code, const Book *book, const QString &message);

void saveLogWithFormatErrorCodeBookId(const QString &message, LogErrorCode code,
                                      std::optional<qint64> bookId);

struct UncaughtException
{
    QString name;
    QString reason;
    QStringList callStack;
};

/// Stores the record before it returns, since the process is about to end.
void logCrash(const UncaughtException &exception);

/// The serial queue on which the stored list is changed.
WorkQueue &logOperationQueue();

/// The stored list as it stands, oldest first.
QList<LogPtr> allStoredLogs();

/// The records that the log service has accepted since the last clean-up. In memory only, so a
/// record whose clean-up the end of the process prevents is sent again. Safe on any thread.
QList<LogPtr> staticToDeleteLogs();
void setStaticToDeleteLogs(const QList<LogPtr> &logs);
void addToDeleteLog(const LogPtr &log);

/// Deletes every stored record equal to a delivered one, by Log::isEqual(), and empties the
/// delivered list. Only on the log queue, where recordings also change the stored list.
void removeLogsFromeToDeleteLogs();

} // namespace LoggerManager

} // namespace ql
