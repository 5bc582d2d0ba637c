#pragma once

#include "Payment/Screens/ProductPurchaseVC.h"

namespace ql {

/// The VIP screen: how long the membership lasts, and the months that extend it.
class VIPPurchaseVC : public ProductPurchaseVC
{
public:
    VIPPurchaseVC();

private:
    HeroCard *makeHeroCard() override;
    Option optionFor(const Product &product) const override;
    void showAccount(const AccountState &account) override;

    HeroCard *m_card = nullptr;
};

} // namespace ql
