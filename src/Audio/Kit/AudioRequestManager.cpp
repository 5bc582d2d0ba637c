#include "Audio/Kit/AudioRequestManager.h"

#include "Foundation/Config/Config.h"
#include "Network/Http/HttpSession.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace ql {

namespace {

/// At most this many requests run at once; an album's track pages are all sent together.
constexpr int maxRunningRequests = 6;

QString pathOf(AudioRequestType type)
{
    switch (type) {
    case AudioRequestType::AlbumsOfTag:
        return "/audio/v1/albums";
    case AudioRequestType::TracksOfAlbum:
        return "/audio/v1/tracks";
    }
    return {};
}

NetworkError answerError(const HttpAnswer &answer)
{
    if (answer.error)
        return answer.error;
    return NetworkError::transport(TransportError::HttpStatus,
                                   QString("HTTP %1").arg(answer.status));
}

} // namespace

AudioRequestManager &AudioRequestManager::sharedInstance()
{
    static auto *manager = new AudioRequestManager;
    return *manager;
}

AudioRequestManager::AudioRequestManager()
    : m_session(new HttpSession(maxRunningRequests))
{
    m_session->setParent(this);
}

QString AudioRequestManager::host()
{
    return Config::host("audioHost");
}

void AudioRequestManager::registerAppKeyAppSecret(const QString &appKey, const QString &appSecret)
{
    m_appKey = appKey;
    QUrlQuery form;
    form.addQueryItem("app_key", appKey);
    form.addQueryItem("app_secret", appSecret);
    HttpRequest request;
    request.target = QNetworkRequest(QUrl(host() + "/audio/v1/register"));
    request.target.setHeader(QNetworkRequest::ContentTypeHeader,
                             "application/x-www-form-urlencoded");
    request.body = form.toString(QUrl::FullyEncoded).toUtf8();
    m_session->send(std::move(request), this, [this](const HttpAnswer &answer) {
        m_isRegistered = answer.isComplete2xx();
        if (!m_delegate)
            return;
        if (m_isRegistered)
            m_delegate->didRegisterSucceed();
        else
            m_delegate->didRegisterFailWithError(answerError(answer));
    });
}

void AudioRequestManager::requestDataWithType(AudioRequestType type, const QVariantMap &parameters,
                                              const QObject *receiver, Completion completion)
{
    QUrlQuery query;
    query.addQueryItem("app_key", m_appKey);
    for (auto entry = parameters.begin(); entry != parameters.end(); ++entry)
        query.addQueryItem(entry.key(), entry.value().toString());
    QUrl address(host() + pathOf(type));
    address.setQuery(query);
    HttpRequest request;
    request.target = QNetworkRequest(address);
    m_session->send(std::move(request), receiver,
                    [completion = std::move(completion)](const HttpAnswer &answer) {
                        if (!answer.isComplete2xx()) {
                            completion({}, answerError(answer));
                            return;
                        }
                        QJsonParseError parseError;
                        const QJsonDocument document =
                            QJsonDocument::fromJson(answer.body, &parseError);
                        if (parseError.error != QJsonParseError::NoError) {
                            completion({}, NetworkError::transport(TransportError::HttpStatus,
                                                                   parseError.errorString()));
                            return;
                        }
                        completion(document.isArray() ? QJsonValue(document.array())
                                                      : QJsonValue(document.object()),
                                   {});
                    });
}

void AudioRequestManager::closeRequestManager()
{
    m_session->cancelAll();
}

} // namespace ql
