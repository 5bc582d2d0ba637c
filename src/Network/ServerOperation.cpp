#include "Network/ServerOperation.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Notifications.h"
#include "Network/Answer.h"
#include "Network/DeveloperAlert.h"
#include "Network/Http/HttpSession.h"
#include "Network/NetworkConstructor.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

namespace ql::ServerOperationSupport {

namespace {

using Parameters = NetworkEntity::Parameters;

QString textOfBody(const QByteArray &body)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(body);
    return decode.hasError() ? QString() : text;
}

/// Some answers hold a raw tab inside a text, which JSON forbids.
QJsonObject readAnswer(QByteArray body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return (document.isNull() ? QJsonDocument::fromJson(body.replace('\t', ' ')) : document)
        .object();
}

Elements objectsOf(const QJsonValue &content)
{
    Elements elements;
    for (const QJsonValue &element : content.toArray()) {
        if (element.isObject())
            elements.append(element.toObject());
    }
    return elements;
}

QString memberForLog(const QJsonValue &member)
{
    return member.isUndefined() ? "(null)" : member.toVariant().toString();
}

/// Sent even when there is nothing to it, as "key=".
QString always(const QString &value)
{
    return value.isNull() ? QString("") : value;
}

void addDevice(Parameters &parameters)
{
    parameters.insert({{"os", "ios"},
                       {"osv", ConfigDefine::systemVersion()},
                       {"mod", ConfigDefine::deviceModel()},
                       {"res", ConfigDefine::screen()},
                       {"dt", always(ConfigDefine::apnsDeviceToken())}});
}

} // namespace

Checked check(const QByteArray &body)
{
    Checked checked;
    NetworkResult &result = checked.result;
    result.resultStr = textOfBody(body);
    const QJsonObject answer = readAnswer(body);
    if (answer.isEmpty())
        return checked;

    const AnswerState state = stateOfAnswer(answer);
    if (state == AnswerState::Success) {
        result.isSucceed = true;
        result.resultDic = answer;
        checked.content = answer.value("dt");
        checked.elements = objectsOf(checked.content);
        return checked;
    }

    if (state == AnswerState::TokenOverdue) {
        checked.followup = Followup::ReportOverdueToken;
    } else {
        checked.followup = Followup::AlertDeveloper;
        checked.refusal = answer;
        checked.refusedElements = objectsOf(answer.value("dt"));
        result.errorStr = answer["em"].toString();
    }
    return checked;
}

void logRefusal(const QString &url, const Checked &checked)
{
    if (checked.refusal.isEmpty())
        return;
    const QJsonObject &answer = checked.refusal;
    const QString message =
        QString("URL:%1;错误代码:%2;返回错误信息:%3 原始错误信息：%4")
            .arg(url, memberForLog(answer["code"]), memberForLog(answer["em"]),
                 QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    LoggerManager::logPWithErrorCodeMessage(LogErrorCode::RequestFailed,
                                            LoggerManager::DDLog(message));
}

void follow(Followup followup, const QString &body)
{
    if (followup == Followup::None)
        return;
    alertDeveloper(body);
    if (followup == Followup::ReportOverdueToken)
        NotificationCenter::post(KUserTokenOverdue);
}

NetworkEntity entityFor(const char *path, Credentials credentials, Parameters parameters)
{
    if (credentials == Credentials::Token) {
        const UserPtr user = UserManager2::cachedUser();
        parameters["tk"] = user ? user->tk : QString();
    } else if (credentials == Credentials::Device) {
        addDevice(parameters);
    }
    NetworkEntity entity{.url = Config::contentHost() + path, .parameters = std::move(parameters)};
    NetworkConstructor::fillBaseParams(entity);
    NetworkConstructor::encodeAndfillBody(entity);
    return entity;
}

QByteArray formOf(const Parameters &parameters)
{
    return NetworkConstructor::getParamsStrByDict(parameters).toUtf8();
}

void send(const NetworkEntity &entity,
          std::function<std::shared_ptr<void>(const QByteArray &)> read,
          std::function<void(const NetworkError &, const std::shared_ptr<void> &)> done)
{
    // One thread, so that completions come in the order of the answers.
    static auto *const readers = new WorkQueue("Answers");
    NetworkService::sendRequestWithEntityCompletionBlcok(
        entity, [read = std::move(read), done = std::move(done)](const NetworkError &error,
                                                                 const QByteArray &body) {
            if (error) {
                done(error, nullptr);
                return;
            }
            HttpSession *const session = &NetworkService::sharedEphemeralSession();
            readers->run(session, std::bind(read, body),
                         [done](const std::shared_ptr<void> &reading) { done({}, reading); });
        });
}

} // namespace ql::ServerOperationSupport
