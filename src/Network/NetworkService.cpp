#include "Network/NetworkService.h"

#include "Foundation/Log/LoggerManager.h"
#include "Network/Answer.h"
#include "Network/DeveloperAlert.h"
#include "Network/Http/HttpSession.h"
#include "Platform/Core/Queues.h"

#include <QJsonDocument>

namespace ql::NetworkService {

namespace {

constexpr int maxRunning = 3;

QString memberForLog(const QJsonValue &member)
{
    return member.isUndefined() ? "(null)" : member.toVariant().toString();
}

void logIfRefused(const QString &url, const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject answer = document.object();
    const AnswerState state = stateOfAnswer(answer);
    if (answer.isEmpty() || state == AnswerState::Success || state == AnswerState::TokenOverdue)
        return;

    const QString message = QString("URL:%1;错误代码:%2;返回错误信息:%3 原始错误信息：%4")
                                .arg(url, memberForLog(answer["code"]), memberForLog(answer["em"]),
                                     QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
    LoggerManager::logPWithErrorCodeMessage(LogErrorCode::RequestFailed,
                                            LoggerManager::DDLog(message));
}

} // namespace

HttpSession &sharedEphemeralSession()
{
    // However many requests a hanging server holds up, none keeps the user beyond its time-out.
    static auto *const session = new HttpSession(maxRunning, HttpSession::Waiting::CountsAsSilence);
    return *session;
}

void cancelAllTasks()
{
    sharedEphemeralSession().cancelAll();
}

void sendRequestWithEntityCompletionBlcok(const NetworkEntity &entity,
                                          Completion<QByteArray> completion)
{
    HttpRequest request = HttpRequest::fromEntity(entity);
    if (entity.timeout.count() > 0)
        request.timeout = entity.timeout;

    HttpSession &session = sharedEphemeralSession();
    session.send(std::move(request), &session,
                 [url = entity.url, completion = std::move(completion)](const HttpAnswer &answer) {
                     if (answer.error)
                         alertDeveloper(answer.error.description());
                     else
                         WorkQueue::background().run(std::bind(logIfRefused, url, answer.body));
                     if (completion)
                         completion(answer.error, answer.body);
                 });
}

} // namespace ql::NetworkService
