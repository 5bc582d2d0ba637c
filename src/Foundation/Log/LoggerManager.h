#pragma once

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

} // namespace LoggerManager

} // namespace ql
