/*
 * Formats prices and turns two content server answers into plain structs. Both fetches take the
 * same path: the NetworkService callback gets an error and a result, and the completion receives
 * either an error with an empty value or a filled value with an empty error. A result that arrived
 * but did not succeed is turned into an error with a default tip.
 */
#include "Payment/Store/Products.h"

#include "Network/NetworkService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ql {

QString priceText(double yuan)
{
    // A whole amount survives the round trip through qint64: 6.0 gives "6", while 8.5 differs from
    // 8 and is printed as "8.50".
    const bool isWhole = yuan == double(qint64(yuan));
    return "¥" + (isWhole ? QString::number(qint64(yuan)) : QString::number(yuan, 'f', 2));
}

void fetchProducts(std::function<void(const NetworkError &, const QList<Product> &)> completion)
{
    NetworkService::getPurchaseVIPInfoWithRequestCompletionBlcok(
        [completion](const NetworkError &error, const ContentResult &result) {
            QList<Product> products;
            for (const QJsonValue &value : result.resultModel.toArray()) {
                const QJsonObject json = value.toObject();
                // A missing type counts as 1, Coins; other missing numbers become 0 and missing
                // texts empty.
                products.append({.type = ProductType(json["type"].toInt(1)),
                                 .index = json["index"].toInteger(),
                                 .identifier = json["prodid"].toString(),
                                 .name = json["name"].toString(),
                                 .yuan = json["price"].toDouble(),
                                 .coins = json["coins"].toInteger(),
                                 .months = json["months"].toInteger()});
            }
            // An empty list without an error is reported as a failure, so a completion may rely on
            // a first product.
            if (error)
                completion(error, {});
            else if (!result.isSucceed || products.isEmpty())
                completion(PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                               result, "商品信息获取失败"),
                           {});
            else
                completion({}, products);
        });
}

void fetchAccount(std::function<void(const NetworkError &, const AccountState &)> completion)
{
    NetworkService::getAccountBookMoneyWithRequestCompletionBlcok(
        [completion](const NetworkError &error, const ContentResult &result) {
            if (error || !result.isSucceed) {
                completion(error ? error
                                 : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                     result, "账户信息获取失败"),
                           {});
                return;
            }
            const QJsonValue dt = result.resultModel;
            // The account may come bare or as the first element of an array. An empty array gives
            // an empty object, hence zero coins and empty texts.
            const QJsonObject account =
                dt.isArray() ? dt.toArray().at(0).toObject() : dt.toObject();
            completion({}, {.coins = account["balance"].toInteger(),
                            .vipUntil = account["ulve"].toString(),
                            .note = account["note"].toString()});
        });
}

} // namespace ql
