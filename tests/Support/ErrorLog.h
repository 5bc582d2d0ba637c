#pragma once

#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Log/Log.h"
#include "Foundation/Log/LoggerManager.h"
#include "Platform/Core/Queues.h"

#include <QStringList>

namespace ql::test {

/// The messages of the error log's entries of that code, once the log has written what it holds.
inline QStringList loggedMessages(LogErrorCode code)
{
    LoggerManager::logOperationQueue().drain();
    QStringList messages;
    for (const LogPtr &log : QLDefaultCacheManager::cachedLogsActivity<QList<LogPtr>>()) {
        if (log->errorCode == code)
            messages.append(log->message);
    }
    return messages;
}

} // namespace ql::test
