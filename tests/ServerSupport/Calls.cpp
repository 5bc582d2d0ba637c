/*
 * Gives tests the server's answers as plain return values, by way of call(), which waits for the
 * completion.
 */
#include "ServerSupport/Calls.h"

#include "Network/NonQLNetworkService.h"

#include <QJsonDocument>

namespace ql::test {

QByteArray bodyAt(const QString &url)
{
    return call(NonQLNetworkService::sendRequestWithEntityCompletionBlcok, {.url = url});
}

qint64 balanceOnServer()
{
    const QJsonValue content =
        call(NetworkService::getAccountBookMoneyWithRequestCompletionBlcok).resultModel;
    // Without a first entry or a numeric balance, the lookup falls through to -1.
    return content[0]["balance"].toInteger(-1);
}

AppleOrderModel orderOf(const QString &productId, const QString &transactionId)
{
    // The receipt repeats the order's own two identifiers, as Base64 of JSON.
    const QJsonObject receipt{{"transid", transactionId}, {"prodid", productId}};
    AppleOrderModel order;
    order.transactionIdentifier = transactionId;
    order.productIdentifier = productId;
    order.base64Reception = QJsonDocument(receipt).toJson().toBase64();
    return order;
}

} // namespace ql::test
