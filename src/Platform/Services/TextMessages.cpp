/*
 * Posts a message to the address that a registered function gives and tells the outcome through a
 * completion. The function is asked anew at each use, so sending can become possible or stop being
 * so between two calls. One request carries all recipients, who therefore share one result.
 */
#include "Platform/Services/TextMessages.h"

#include "Platform/Core/ApplicationOwned.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace ql::TextMessages {

namespace {

constexpr int sendTimeoutMs = 15'000;

std::function<QString()> &carrier()
{
    static std::function<QString()> address;
    return address;
}

QString carrierAddress()
{
    return carrier() ? carrier()() : QString();
}

QNetworkAccessManager &network()
{
    static auto *const manager = giveToTheApplication(new QNetworkAccessManager);
    return *manager;
}

} // namespace

bool canSendText()
{
    return !carrierAddress().isEmpty();
}

void setCarrierAddress(std::function<QString()> address)
{
    carrier() = std::move(address);
}

void send(const QStringList &recipients, const QString &body,
          std::function<void(MessageComposeResult)> completion)
{
    // Here the completion runs before send() returns; after a post it runs later, from the event
    // loop.
    if (!canSendText() || recipients.isEmpty()) {
        completion(MessageComposeResult::Failed);
        return;
    }
    QUrlQuery form;
    form.addQueryItem("to", recipients.join(','));
    form.addQueryItem("body", body);
    QNetworkRequest request{QUrl(carrierAddress())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setTransferTimeout(sendTimeoutMs);
    QNetworkReply *reply = network().post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion] {
        // Deferred, since the reply is still emitting the signal that runs this code.
        reply->deleteLater();
        // Without an HTTP answer the attribute is empty and gives 0, which fails the test below;
        // 204 / 100 is 2 and passes.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        completion(reply->error() == QNetworkReply::NoError && status / 100 == 2
                       ? MessageComposeResult::Sent
                       : MessageComposeResult::Failed);
    });
}

} // namespace ql::TextMessages
