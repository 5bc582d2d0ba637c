#pragma once

#include <QList>
#include <QString>

namespace ql::server {

enum class ProductType { Coins = 1, Vip = 2 };

/// Something that the in-app store sells.
struct Product
{
    ProductType type = ProductType::Coins;
    /// Its place among the products of its type, from 0.
    int index = 0;
    QString id;
    QString name;
    /// For show: nobody is charged.
    int yuan = 0;
    int coins = 0;
    int months = 0;
};

const QList<Product> &products();

inline constexpr char playMoneyNote[] = "本地书城的书币仅供体验，不会产生任何真实费用";

} // namespace ql::server
