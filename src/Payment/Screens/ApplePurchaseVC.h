#pragma once

#include "Payment/Screens/ProductPurchaseVC.h"

namespace ql {

/// The top-up screen: the balance, and the packs of coins.
class ApplePurchaseVC : public ProductPurchaseVC
{
public:
    ApplePurchaseVC();

private:
    HeroCard *makeHeroCard() override;
    Option optionFor(const Product &product) const override;
    void showAccount(const AccountState &account) override;

    HeroCard *m_card = nullptr;
};

} // namespace ql
