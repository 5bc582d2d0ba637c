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

/// The current user's coins. The completion is dropped when they cannot be had.
void fetchBalance(std::function<void(qint64 coins)> completion);

} // namespace ql
