#include "Payment/Screens/VIPPurchaseVC.h"

#include "Foundation/Account/User.h"
#include "Foundation/Text/STTransformer.h"
#include "Payment/Screens/PurchaseControls.h"

#include <cmath>

namespace ql {

namespace {

struct MembershipText
{
    QString caption;
    QString value;
    QString detail;
    QString action;
};

MembershipText membershipText(const QString &lastDay)
{
    if (lastDay.isEmpty())
        return {"会员状态", "未开通", "开通会员，会员图书免费读", "立即开通"};
    if (lastsThroughDay(lastDay))
        return {"会员有效期至", lastDay, "会员期间，会员图书免费读", "立即续费"};
    return {"会员已到期", lastDay, "续费会员，继续免费阅读会员图书", "立即续费"};
}

QString pricePerMonth(const Product &product)
{
    if (product.months <= 0)
        return {};
    const double perMonth = std::round(product.yuan / double(product.months) * 100) / 100;
    return QString("%1/月").arg(priceText(perMonth));
}

} // namespace

VIPPurchaseVC::VIPPurchaseVC()
    : ProductPurchaseVC({.type = ProductType::Vip,
                         .title = "开通会员",
                         .sectionTitle = "选择会员时长",
                         .action = "立即开通",
                         .notes = {"会员期间，除另行标注的图书外，付费章节免费阅读。",
                                   "续费时，新的会员期从当前到期日往后顺延。",
                                   "本书城为体验商店，开通会员不会产生任何真实费用。"}})
{}

HeroCard *VIPPurchaseVC::makeHeroCard()
{
    m_card = new HeroCard;
    m_card->setValue("—");
    return m_card;
}

Option VIPPurchaseVC::optionFor(const Product &product) const
{
    return {.title = QString("%1个月").arg(product.months),
            .price = priceText(product.yuan),
            .detail = pricePerMonth(product)};
}

void VIPPurchaseVC::showAccount(const AccountState &account)
{
    const MembershipText text = membershipText(account.vipUntil);
    m_card->setCaption(localized(text.caption));
    m_card->setValue(localized(text.value));
    m_card->setDetail(localized(text.detail));
    setActionTitle(text.action);
}

} // namespace ql
