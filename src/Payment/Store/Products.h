#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace ql {

struct NetworkError;

enum class ProductType { Coins = 1, Vip = 2 };

/// Something that the in-app store sells.
struct Product
{
    ProductType type = ProductType::Coins;
    /// Its place among those of its type, by which store pages name it.
    qint64 index = 0;
    QString identifier;
    QString name;
    double yuan = 0;
    qint64 coins = 0;
    qint64 months = 0;
};

/// "¥6" or "¥8.50".
QString priceText(double yuan);

/// Asks the content server. Without an error there is at least one product.
void fetchProducts(std::function<void(const NetworkError &, const QList<Product> &)> completion);

/// What the content server holds of the current user's purchases.
struct AccountState
{
    qint64 coins = 0;
    /// The last day of the membership, "yyyy-MM-dd"; empty for none ever.
    QString vipUntil;
    /// What the server says about its coins.
    QString note;
};

/// Asks the content server.
void fetchAccount(std::function<void(const NetworkError &, const AccountState &)> completion);

} // namespace ql
