#pragma once

#include "Payment/Store/InAppPurchaseManager.h"
#include "Payment/Store/Products.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class CheckoutBar;
class EmptyStateView;
class HeroCard;
class Label;
class OptionGrid;
class QLThemeButtonBordered;
class ScrollView;
struct Option;

/// What the top-up and VIP screens share: a card with the account's state, the products of one
/// type to choose from, notes, and the purchase itself. The card shows what the content server
/// says, at load and after every purchase; a purchase made from a confirm-payment screen returns
/// to it.
class ProductPurchaseVC : public QLBaseViewController
{
protected:
    /// Written in Simplified Chinese; they are shown in the chosen script.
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
    /// Shows the account's state on the card.
    virtual void showAccount(const AccountState &account) = 0;
    /// In place of the action of the content, until the script changes.
    void setActionTitle(const QString &title);

    void viewDidLoad() override;
    void setupSTText() override;
    void handleLanguageChangeNotification() override;

private:
    QWidget *makePage();
    QWidget *makeFailureView();
    void loadProducts();
    void showProducts();
    void showFailure(const QString &message);
    void loadAccount();
    void showChosenProduct();
    void buyChosenProduct();
    void purchaseEnded(PurchaseStep step, const QString &message);
    void returnToPayment();

    const Content m_content;
    QList<Product> m_products;
    std::optional<AccountState> m_account;
    bool m_isBuying = false;

    ScrollView *m_page = nullptr;
    Label *m_sectionTitle = nullptr;
    OptionGrid *m_options = nullptr;
    Label *m_notesTitle = nullptr;
    Label *m_notes = nullptr;
    CheckoutBar *m_checkout = nullptr;
    EmptyStateView *m_failure = nullptr;
    QLThemeButtonBordered *m_retry = nullptr;
};

} // namespace ql
