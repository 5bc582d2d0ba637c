#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Trade/Products.h"

#include <QJsonDocument>

#include <algorithm>

namespace ql::server {

namespace {

Response payConfiguration(const Call &)
{
    QJsonArray records;
    for (const Product &product : products()) {
        records.append(QJsonObject{{"type", int(product.type)},
                                   {"index", product.index},
                                   {"prodid", product.id},
                                   {"name", product.name},
                                   {"price", product.yuan},
                                   {"coins", product.coins},
                                   {"months", product.months}});
    }
    return answer::list(records);
}

Response balance(const Call &call)
{
    return answer::record({{"balance", call.account->coins},
                           {"ulve", toWire(call.account->vipUntil)},
                           {"note", playMoneyNote}});
}

bool receiptMatches(const Request &request)
{
    const QJsonObject receipt =
        QJsonDocument::fromJson(QByteArray::fromBase64(request.text("psn").toLatin1())).object();
    return !request.text("transid").isEmpty() && receipt["transid"] == request.text("transid")
           && receipt["prodid"] == request.text("prodid");
}

/// A client sends a receipt until it hears that it was accepted, so a repeat is a success too.
Response creditReceipt(const Call &call)
{
    const auto product = std::ranges::find(products(), call.request.text("prodid"), &Product::id);
    if (product == products().end() || !receiptMatches(call.request))
        return answer::refusal("购买凭证无效");

    Database &database = call.site.database();
    const QString transaction = call.request.text("transid");
    const QJsonObject earlier =
        database.selectOne("SELECT account FROM receipts WHERE transaction_id = ?", {transaction});
    if (!earlier.isEmpty()) {
        return earlier["account"].toInteger() == call.account->id
                   ? answer::list()
                   : answer::refusal("购买凭证已被其他账号使用");
    }

    database.execute("INSERT INTO receipts VALUES (?, ?, ?, ?)",
                     {transaction, call.account->id, product->id, toWire(call.site.now())});
    if (product->type == ProductType::Vip)
        extendVip(call.site, *call.account, product->months, 0);
    else
        addCoins(call.site, *call.account, product->coins);
    return answer::list();
}

} // namespace

void addTopUpRoutes(Router &router)
{
    router.addOperation("config/IOSPayConfig", Access::Anyone, payConfiguration);
    router.addOperation("user/getuseraccountinfo", Access::SignedIn, balance);
    router.addOperation("trade/appstroepay", Access::SignedIn, creditReceipt);
}

} // namespace ql::server
