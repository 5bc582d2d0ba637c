#include "LocalServer/Trade/Products.h"

namespace ql::server {

const QList<Product> &products()
{
    using enum ProductType;
    static const QList<Product> all{
        {Coins, 0, "quillane.coins.600", "600书币", 6, 600, 0},
        {Coins, 1, "quillane.coins.1200", "1200书币", 12, 1200, 0},
        {Coins, 2, "quillane.coins.3000", "3000书币", 30, 3000, 0},
        {Coins, 3, "quillane.coins.5000", "5000书币", 50, 5000, 0},
        {Vip, 0, "quillane.vip.1", "1个月会员", 12, 0, 1},
        {Vip, 1, "quillane.vip.3", "3个月会员", 30, 0, 3},
        {Vip, 2, "quillane.vip.12", "12个月会员", 108, 0, 12},
    };
    return all;
}

} // namespace ql::server
