#pragma once

#include "Payment/Store/Products.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class CheckoutBar;
class EmptyStateView;
class HeroCard;
class OptionGrid;
class ScrollView;
struct Option;

/// What the top-up and VIP screens share: a card with the account's state, the products of one
/// type to choose from, notes, and the purchase itself.
class ProductPurchaseVC : public QLBaseViewController
{
protected:
    /// Texts are not localized yet.
    struct Content
    {
        ProductType type;
        QString title;
        QString sectionTitle;
        QString action;
        QStringList notes;
    };

    explicit ProductPurchaseVC(Content content);

    virtual HeroCard *makeHeroCard() = 0;
    virtual Option optionFor(const Product &product) const = 0;
    /// Brings the card up to date: at load, and after a purchase.
    virtual void showAccount() = 0;

    void viewDidLoad() override;
    void setupSTText() override;

private:
    void loadProducts();
    void showChosenProduct();
    void buyChosenProduct();
    void returnToPayment();

    const Content m_content;
    QList<Product> m_products;
    ScrollView *m_page = nullptr;
    OptionGrid *m_options = nullptr;
    CheckoutBar *m_checkout = nullptr;
    EmptyStateView *m_failure = nullptr;
};

} // namespace ql
