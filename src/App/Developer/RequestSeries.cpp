#include "App/Developer/RequestSeries.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Text/Strings.h"
#include "Network/Http/HttpSession.h"
#include "Network/NetworkService.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace ql {

namespace {

using Query = QList<std::pair<QString, QString>>;

QString productionHost()
{
    const QString configured = Config::text("contentHost");
    return configured.isEmpty() ? Config::contentHost() : Config::host("contentHost");
}

QString joined(const QString &pathAndOperation, const Query &query)
{
    QString address = productionHost() + pathAndOperation;
    for (const auto &[key, value] : query)
        address += '&' + key + '=' + encodedURLParameterString(value);
    return address;
}

bool isSignInSuccess(const QByteArray &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    return !answer.isEmpty() && answer["rs"].toInt() == 1;
}

} // namespace

RequestSeries::RequestSeries(Kind kind)
    : m_kind(kind)
{}

RequestSeries &RequestSeries::of(Kind kind)
{
    static RequestSeries series[] = {RequestSeries(Kind::Register), RequestSeries(Kind::Login),
                                     RequestSeries(Kind::ChapterKey)};
    return series[int(kind)];
}

QString RequestSeries::addressFor(int counter) const
{
    const QString password = Config::text("developerTestPassword");
    const QString deviceToken = Config::text("developerTestDeviceToken");
    const QString userName = QString("testuser%1").arg(counter);
    const QString key = Config::clientKey();
    switch (m_kind) {
    case Kind::Register:
        if (password.isEmpty() || deviceToken.isEmpty())
            return {};
        return joined("/v1/user/?vw=nml&op=register", {{"os", "ios"},
                                                       {"ak", key},
                                                       {"un", userName},
                                                       {"res", "750X1334"},
                                                       {"osv", "8.2"},
                                                       {"pw", password},
                                                       {"dt", deviceToken},
                                                       {"eml", ""},
                                                       {"vsn", "2000000"},
                                                       {"mod", "iPhone72"},
                                                       {"cid", "0"}});
    case Kind::Login:
        if (password.isEmpty() || deviceToken.isEmpty())
            return {};
        return joined("/v1/system/?vw=nml&op=login", {{"os", "ios"},
                                                      {"lw", "ul"},
                                                      {"un", userName},
                                                      {"ak", key},
                                                      {"osv", "8.2"},
                                                      {"res", "750X1334"},
                                                      {"pw", password},
                                                      {"dt", deviceToken},
                                                      {"vsn", "2000000"},
                                                      {"mod", "iPhone7,2"},
                                                      {"cid", "0"}});
    case Kind::ChapterKey: {
        const QString token = Config::text("developerTestUserToken");
        if (token.isEmpty())
            return {};
        return joined("/v1/book/?vw=nml&op=downloadcachekey", {{"tk", token},
                                                               {"pmd", "amt"},
                                                               {"bid", "400536"},
                                                               {"svid", "17747833"},
                                                               {"isc", "true"},
                                                               {"vid", "17747833"},
                                                               {"cid", "0"},
                                                               {"soid", "21"},
                                                               {"ak", key},
                                                               {"oid", "21"},
                                                               {"rgc", "30"},
                                                               {"vsn", "2000000"}});
    }
    }
    return {};
}

void RequestSeries::run()
{
    if (m_counter >= length || m_isBusy)
        return;
    const QString address = addressFor(m_counter);
    if (address.isEmpty())
        return;
    m_isBusy = true;
    const QString userName = m_kind == Kind::ChapterKey ? QString::number(m_counter)
                                                        : QString("testuser%1").arg(m_counter);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    HttpRequest request{.target = QNetworkRequest(QUrl::fromEncoded(address.toUtf8()))};
    NetworkService::sharedEphemeralSession().send(
        request, QCoreApplication::instance(), [this, userName, clock](const HttpAnswer &answer) {
            ++m_counter;
            const bool success = m_kind == Kind::ChapterKey
                                     ? !answer.error && !answer.body.isEmpty()
                                     : !answer.error && isSignInSuccess(answer.body);
            m_isBusy = false;
            Record record{.userName = userName,
                          .time = QString::number(clock->elapsed() / 1000.0, 'f', 1)};
            if (success) {
                record.status = "0";
            } else if (answer.error) {
                record.status = "1";
                record.failData = answer.error.description();
            } else {
                record.status = "2";
                record.failData =
                    QString("HTTP %1, %2 bytes").arg(answer.status).arg(answer.body.size());
            }
            run();
            m_records.append(record);
        });
}

} // namespace ql
