/*
 * Talks to the ad server with plain GET requests: one loads a list of ads, the others report that
 * an ad was shown or clicked. They share one server address, which setServer() must give before
 * the first request. Only a load listens for its outcome and passes it to the delegate; the two
 * reports are sent and forgotten.
 */
#include "Platform/Services/AdNetwork.h"

#include "Platform/Core/ApplicationOwned.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace ql {

namespace {

constexpr int kLoadTimeoutMs = 20'000;

QString &serverHost()
{
    static QString host;
    return host;
}

QUrl operationUrl(const QString &operation, const QUrlQuery &query)
{
    QUrl url(serverHost() + "/native-ads" + operation);
    url.setQuery(query);
    return url;
}

// Each request has a manager of its own. The reply is the manager's child, so the one
// deleteLater() frees both, and not before `done` has read the reply.
void send(const QUrl &url, std::function<void(QNetworkReply *)> done)
{
    auto *network = giveToTheApplication(new QNetworkAccessManager);
    // A transfer that stalls this long is aborted and still emits finished(), so a load ends in
    // the delegate's failure call.
    network->setTransferTimeout(kLoadTimeoutMs);
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, network, [network, reply, done] {
        network->deleteLater();
        if (done)
            done(reply);
    });
}

} // namespace

NativeAdLoader::NativeAdLoader(QString appKey, QString placementId, QObject *parent)
    : QObject(parent)
    , m_appKey(std::move(appKey))
    , m_placementId(std::move(placementId))
{}

void NativeAdLoader::setServer(const QString &host)
{
    serverHost() = host;
}

void NativeAdLoader::loadAdData(int count)
{
    const QUrlQuery query{
        {"appKey", m_appKey}, {"placement", m_placementId}, {"count", QString::number(count)}};
    // The loader may be deleted while the request is under way; the guarded pointer is then null
    // and the answer is dropped.
    send(operationUrl({}, query), [self = QPointer(this)](QNetworkReply *reply) {
        if (!self)
            return;
        QList<AdData> ads;
        if (reply->error() == QNetworkReply::NoError) {
            for (const QJsonValue &ad : QJsonDocument::fromJson(reply->readAll())["ads"].toArray())
                if (ad.isObject())
                    ads.append(ad.toObject().toVariantMap());
        }
        // No usable ad counts as a failure whatever the cause. A reply that arrived but holds no
        // objects under "ads", or is no JSON at all, gives "no ad to show"; a network error gives
        // its own text.
        if (ads.isEmpty()) {
            if (self->delegate.nativeAdFailToLoad)
                self->delegate.nativeAdFailToLoad(reply->error() == QNetworkReply::NoError
                                                      ? QStringLiteral("no ad to show")
                                                      : reply->errorString());
        } else if (self->delegate.nativeAdSuccessToLoad) {
            self->delegate.nativeAdSuccessToLoad(ads);
        }
    });
}

void NativeAdLoader::attachAdToView(const AdData &ad, QWidget *view)
{
    // The ad's id is kept on the view, so attaching ad 7 twice running to one view reports it
    // once, while ad 8 in the same view is reported anew.
    if (m_attachedView == view && view && view->property("nativeAdId") == ad.value("id"))
        return;
    // A null view only detaches the last one, and nothing is sent.
    m_attachedView = view;
    if (!view)
        return;
    view->setProperty("nativeAdId", ad.value("id"));
    send(operationUrl("/shown", {{"placement", m_placementId}, {"id", ad.value("id").toString()}}),
         {});
}

QUrl NativeAdLoader::reportClick(const AdData &ad)
{
    send(operationUrl("/click", {{"placement", m_placementId}, {"id", ad.value("id").toString()}}),
         {});
    if (delegate.nativeAdApplicationWillEnterBackground)
        delegate.nativeAdApplicationWillEnterBackground();
    return QUrl(ad.value("url").toString());
}

} // namespace ql
