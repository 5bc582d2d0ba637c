/*
 * Fills the shared product purchase screen with what is particular to coins: its texts, the card
 * with the balance, and the title and price of each pack. The base class gets the texts at
 * construction and the rest through the overrides.
 */
#include "Payment/Screens/ApplePurchaseVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Payment/Screens/PurchaseControls.h"

namespace ql {

ApplePurchaseVC::ApplePurchaseVC()
    : ProductPurchaseVC({.type = ProductType::Coins,
                         .title = "充值书币",
                         .sectionTitle = "选择充值金额",
                         .action = "立即充值",
                         .notes = {"书币可用于购买付费章节和整本图书。",
                                   "本书城的书币仅供体验，购买不会产生任何真实费用。",
                                   "如遇网络中断未能到账，书币会在下次启动时自动补发。"}})
{}

HeroCard *ApplePurchaseVC::makeHeroCard()
{
    m_card = new HeroCard;
    // Stands in until showAccount() brings the balance. That method writes through m_card, so the
    // card must be made first.
    m_card->setValue("—");
    return m_card;
}

Option ApplePurchaseVC::optionFor(const Product &product) const
{
    return {.title = product.name, .price = priceText(product.yuan), .detail = {}};
}

void ApplePurchaseVC::showAccount(const AccountState &account)
{
    m_card->setCaption(localized("书币余额"));
    m_card->setValue(QString::number(account.coins));
    m_card->setUnit(localized("书币"));
    m_card->setDetail(localized(account.note));
}

} // namespace ql
