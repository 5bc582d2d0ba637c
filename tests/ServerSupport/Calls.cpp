#include "ServerSupport/Calls.h"

#include <QJsonDocument>

namespace ql::test {

AppleOrderModel orderOf(const QString &productId, const QString &transactionId)
{
    const QJsonObject receipt{{"transid", transactionId}, {"prodid", productId}};
    AppleOrderModel order;
    order.transactionIdentifier = transactionId;
    order.productIdentifier = productId;
    order.base64Reception = QJsonDocument(receipt).toJson().toBase64();
    return order;
}

} // namespace ql::test
