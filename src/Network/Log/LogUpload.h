#pragma once

#include "Foundation/Log/LogConfig.h"

#include <QJsonObject>

#include <functional>
#include <optional>

// Sends the error log to the log service. The log service's configuration says which records it
// wants; they go one request each, only on Wi-Fi, and what it accepts is deleted. Everything runs
// on the log queue, one request at a time, each with a time limit, and nothing waits for the
// network once the application has begun to end: the records stay stored and go next time.

namespace ql::LoggerManager {

/// What an upload needs to know of the main thread, taken when it starts.
struct UploadContext
{
    bool isWiFi = false;
    /// The signed-in user's token, or "(null)" when nobody is.
    QString token;
    QString machineId;

    static UploadContext current();
};

/// Whether the machine is on Wi-Fi, or on a network that counts as such. Main thread.
bool isWiFiStates();

/// On entering the background: asks the configuration service for its rules, then sends what
/// they select. Main thread.
void getUserLogConfig();

/// Sends every stored record, whatever the rules. Main thread.
void uploadUserAllLogs();

// The steps, on the log queue.

void findLogsAndUploadWithLogConfigs(const QList<LogConfigPtr> &rules,
                                     const UploadContext &context);
void uploadUserLogsWith(const QList<LogPtr> &logs, const UploadContext &context);
void uploadUserLog(const LogPtr &log, const UploadContext &context);

/// The record's upload form, as JSON text.
QString changeJsonStringWithModel(const Log &log);

/// The addresses, from the hosts in the settings; each value is escaped once.
QString logConfigAddress(const UploadContext &context);
QString logUploadAddress();

enum class HttpType { Post = 1, Get = 2 };

/// Sends and waits. No completion is called when no JSON object came back; otherwise it gets
/// whether "code" was 200, and the answer or its "code_msg".
using LogServiceCompletion = std::function<void(bool success, const QJsonObject &answer)>;
void sendRequestWithHttpTypeURLWithDataCompletionBlcok(HttpType type, const QString &address,
                                                       const std::optional<QByteArray> &body,
                                                       const LogServiceCompletion &completion);

} // namespace ql::LoggerManager
