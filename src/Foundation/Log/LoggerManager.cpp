/*
 * Turns error reports into Log records, stores them and removes them once delivered. Public and
 * book errors both end in saveLogWithFormatErrorCodeBookId(), which builds the record on the main
 * thread and hands it to the serial log queue, where repeats are dropped; a crash skips the queue
 * and the repeat check and is stored at once. The stored list is read, changed and written back as
 * a whole under appendMutex, while the delivered list has its own mutex, and no function holds the
 * two together.
 */
#include "Foundation/Log/LoggerManager.h"

#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Log/Log.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/DeviceInfo.h"

#include <algorithm>
#include <mutex>

namespace ql::LoggerManager {

namespace {

constexpr QLatin1String kMissingText("(null)");

/// Keeps a crash record and a queued one from overwriting each other.
std::timed_mutex appendMutex;

QList<LogPtr> storedLogs()
{
    return QLDefaultCacheManager::cachedLogsActivity<QList<LogPtr>>();
}

/// The upload deletes records by their id, so no two may share one, even if the clock goes back.
void appendAndStore(QList<LogPtr> logs, const LogPtr &log)
{
    // Static, so ids keep rising even after the stored list was emptied. With 1005 as the last
    // stored id, a record stamped 1000 gets 1006 and one stamped 2000 keeps 2000.
    static qint64 lastId = 0;
    if (!logs.isEmpty())
        lastId = std::max(lastId, logs.last()->logID.toLongLong());
    lastId = std::max(lastId + 1, log->logID.toLongLong());

    log->logID = QString::number(lastId);
    logs.append(log);
    QLDefaultCacheManager::cacheLogsActivity(logs);
}

bool repeats(const Log &log, const Log &earlier)
{
    // A record without a user or a message never counts as a repeat, so two such records are both
    // kept.
    return !log.userUN.isNull() && !log.message.isNull() && log.userUN == earlier.userUN
           && log.message == earlier.message;
}

void storeUnlessRepeated(const LogPtr &log)
{
    const std::scoped_lock lock(appendMutex);
    const QList<LogPtr> logs = storedLogs();
    if (std::ranges::none_of(logs, [&](const LogPtr &earlier) { return repeats(*log, *earlier); }))
        appendAndStore(logs, log);
}

} // namespace

void logPWithErrorCodeMessage(LogErrorCode code, const QString &message)
{
    saveLogWithFormatErrorCodeBookId(message, code, std::nullopt);
}

void logBWithErrorCodeErrorBookMessage(LogErrorCode code, const Book *book, const QString &message)
{
    // A null book and a null title both read as "bookname:(null)". Since the title is part of the
    // text, the same message about two books with different titles is no repeat.
    const bool hasName = book && !book->bookName.isNull();
    QString text = "bookname:" + (hasName ? book->bookName : kMissingText) + message;
    if (Config::isDeveloperBuild())
        text += "------测试日志from dev------";
    saveLogWithFormatErrorCodeBookId(text, code, book ? book->bid : std::nullopt);
}

void saveLogWithFormatErrorCodeBookId(const QString &message, LogErrorCode code,
                                      std::optional<qint64> bookId)
{
    // The record names the current user, whose fields belong to the main thread.
    if (!isMainThread()) {
        // The lambda captures by value, since the caller's arguments may be gone when the main
        // thread gets to it.
        postToMainThread([=] { saveLogWithFormatErrorCodeBookId(message, code, bookId); });
        return;
    }

    const QString type = LogErrorTypeTable::typeOf(code);
    if (type.isNull())
        return;
    const LogPtr log = Log::logWithMessageTypeErrorCodeBookId(message, type, code, bookId);
    logOperationQueue().run([log] { storeUnlessRepeated(log); });
}

void logCrash(const UncaughtException &exception)
{
    // The four texts go in by one arg() call, which replaces all markers in a single pass; chained
    // calls would treat a "%3" inside the crash reason as a marker.
    const QString message =
        QString("exception type : %1 \n crash reason : %2 \n call stack info : %3Language:%4")
            .arg(exception.name, exception.reason, exception.callStack.join('\n'),
                 DeviceInfo::preferredLanguages().value(0, kMissingText));
    const LogPtr log = Log::logWithMessageTypeErrorCodeBookId(
        message, LogErrorTypeTable::typeOf(LogErrorCode::Crash), LogErrorCode::Crash, std::nullopt);

    // The crashing thread may be the one that holds the lock, so the wait has an end.
    const std::unique_lock lock(appendMutex, std::chrono::seconds(1));
    appendAndStore(storedLogs(), log);
}

WorkQueue &logOperationQueue()
{
    static WorkQueue queue("log_operationqueue");
    return queue;
}

QList<LogPtr> allStoredLogs()
{
    const std::scoped_lock lock(appendMutex);
    return storedLogs();
}

namespace {

std::mutex deliveredMutex;

QList<LogPtr> &delivered()
{
    static QList<LogPtr> logs;
    return logs;
}

} // namespace

QList<LogPtr> staticToDeleteLogs()
{
    const std::scoped_lock lock(deliveredMutex);
    return delivered();
}

void setStaticToDeleteLogs(const QList<LogPtr> &logs)
{
    const std::scoped_lock lock(deliveredMutex);
    delivered() = logs;
}

void addToDeleteLog(const LogPtr &log)
{
    const std::scoped_lock lock(deliveredMutex);
    delivered().append(log);
}

void removeLogsFromeToDeleteLogs()
{
    const QList<LogPtr> sent = staticToDeleteLogs();
    if (sent.isEmpty())
        return;
    {
        const std::scoped_lock lock(appendMutex);
        const QList<LogPtr> stored = storedLogs();
        // Twins are looked up in the untouched list, not in the shrinking one, so the iterator
        // `twin` stays valid during the removal. When two sent records are equal, the first
        // removes both from `kept`, and the second then finds its twin but nothing more to remove.
        QList<LogPtr> kept = stored;
        for (const LogPtr &log : sent) {
            // The stored twin of what was sent, by id, takes its equals with it.
            const auto twin = std::ranges::find_if(
                stored, [&](const LogPtr &candidate) { return candidate->logID == log->logID; });
            if (twin == stored.end())
                continue;
            kept.removeIf([&](const LogPtr &candidate) { return (*twin)->isEqual(*candidate); });
        }
        QLDefaultCacheManager::cacheLogsActivity(kept);
    }
    setStaticToDeleteLogs({});
}

} // namespace ql::LoggerManager
