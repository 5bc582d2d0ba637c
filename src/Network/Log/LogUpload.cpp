/*
 * Fetches rules from the configuration service, picks stored records by them and posts each record
 * by itself. The entry points take an UploadContext on the calling thread and pass a copy to
 * logOperationQueue(), where the blocking sendAndWait() runs. A record that the service accepts is
 * noted with addToDeleteLog(), and a removal step queued behind the posts clears the noted ones.
 * This order relies on the queue running one task at a time.
 */
#include "Network/Log/LogUpload.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Text/Strings.h"
#include "Network/Http/WaitingRequest.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/Reachability.h"

namespace ql::LoggerManager {

namespace {

constexpr QLatin1String kMissingText("(null)");
constexpr int successCode = 200;
/// The answers of the log service are small.
constexpr qsizetype maxAnswerSize = 64 << 10;

bool isSuccessCode(const QJsonValue &code)
{
    // The code may come as a number or as text: 200, "200" and " 200 " pass. A fraction such as
    // 200.5 makes toInteger() give 0, and "200x" fails to convert.
    if (code.isDouble())
        return code.toInteger() == successCode;
    bool isNumber = false;
    return code.toString().trimmed().toInt(&isNumber) == successCode && isNumber;
}

QByteArray uploadBody(const Log &log, const UploadContext &context)
{
    const QJsonObject body{
        {"system", "2"},
        {"project", "2"},
        {"machineid", context.machineId},
        {"data", changeJsonStringWithModel(log)},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

} // namespace

bool isWiFiStates()
{
    return Reachability::status() == NetworkStatus::WiFi;
}

UploadContext UploadContext::current()
{
    const UserPtr user = UserManager2::cachedUser();
    // Only a null token is replaced; an empty one is kept as it is.
    return {.isWiFi = isWiFiStates(),
            .token = user && !user->tk.isNull() ? user->tk : QString(kMissingText),
            .machineId = UUIDHandler::idfv()};
}

QString logConfigAddress(const UploadContext &context)
{
    return Config::host("configServiceHost") + "/brenmoor/getlogconfig?system=2&project=2&tk="
           + encodedURLParameterString(context.token)
           + "&machineid=" + encodedURLParameterString(context.machineId);
}

QString logUploadAddress()
{
    return Config::host(Config::flag("isHttpTest") ? "logTestServiceHost" : "logServiceHost")
           + "/api/LogApi/Put";
}

QString changeJsonStringWithModel(const Log &log)
{
    return QString::fromUtf8(
        QJsonDocument(LogJSON::dictionaryWithModel(log)).toJson(QJsonDocument::Indented));
}

void sendRequestWithHttpTypeURLWithDataCompletionBlcok(HttpType type, const QString &address,
                                                       const std::optional<QByteArray> &body,
                                                       const LogServiceCompletion &completion)
{
    // The address is escaped already; the strict parse keeps each "%" as it is.
    HttpRequest request{.target = QNetworkRequest(QUrl::fromEncoded(address.toUtf8()))};
    request.target.setHeader(QNetworkRequest::ContentTypeHeader,
                             "application/x-www-form-urlencoded");
    // A missing body becomes an empty one, because sendAndWait() makes a GET of a request whose
    // body is not set.
    if (type == HttpType::Post)
        request.body = body.value_or(QByteArray());
    const HttpAnswer answer = sendAndWait(request, maxAnswerSize);
    if (answer.error)
        return;
    // The HTTP status is not looked at: a 500 whose body is a JSON object is judged by its "code"
    // like any other. Text that is not JSON, an array and an empty object end without a
    // completion.
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonObject object = document.object();
    if (!document.isObject() || object.isEmpty() || !completion)
        return;
    if (isSuccessCode(object["code"]))
        completion(true, object);
    else
        completion(false, {{"code_msg", object["code_msg"]}});
}

void getUserLogConfig()
{
    const UploadContext context = UploadContext::current();
    // The task outlives this call, so it holds its own copy of the context.
    logOperationQueue().run([context] {
        // Records accepted earlier but not yet removed go first, or the rules could select them
        // again.
        removeLogsFromeToDeleteLogs();
        // The completion runs before this call returns, which is why it can hold the context by
        // reference.
        sendRequestWithHttpTypeURLWithDataCompletionBlcok(
            HttpType::Get, logConfigAddress(context), std::nullopt,
            [&context](bool success, const QJsonObject &answer) {
                if (!success)
                    return;
                const QList<LogConfigPtr> rules = parserGetLogConfigData(answer);
                if (!rules.isEmpty())
                    findLogsAndUploadWithLogConfigs(rules, context);
            });
    });
}

void uploadUserAllLogs()
{
    const UploadContext context = UploadContext::current();
    // The records are read when the task runs, so those stored while it waited are included.
    logOperationQueue().run([context] { uploadUserLogsWith(allStoredLogs(), context); });
}

void findLogsAndUploadWithLogConfigs(const QList<LogConfigPtr> &rules, const UploadContext &context)
{
    uploadUserLogsWith(findLogsWithLogConfigs(rules, allStoredLogs()), context);
}

void uploadUserLogsWith(const QList<LogPtr> &logs, const UploadContext &context)
{
    // This is the state at the time the context was taken; a change of network since then is not
    // seen. Without Wi-Fi the rules may have been fetched, but no record is sent.
    if (!context.isWiFi)
        return;
    removeLogsFromeToDeleteLogs();
    // Each call merely queues a post. For three records the queue then holds three posts and the
    // removal, which start after the current task has returned.
    for (const LogPtr &log : logs)
        uploadUserLog(log, context);
    // Queued after the uploads, so it runs when the last of them has ended.
    logOperationQueue().run([] { removeLogsFromeToDeleteLogs(); });
}

void uploadUserLog(const LogPtr &log, const UploadContext &context)
{
    // The address and the body are made when the record's turn comes, not when it is queued. If
    // the post fails or is refused, the record is not noted for removal and remains for a later
    // run.
    logOperationQueue().run([log, context] {
        sendRequestWithHttpTypeURLWithDataCompletionBlcok(HttpType::Post, logUploadAddress(),
                                                          uploadBody(*log, context),
                                                          [log](bool success, const QJsonObject &) {
                                                              if (success)
                                                                  addToDeleteLog(log);
                                                          });
    });
}

} // namespace ql::LoggerManager
