#include "Payment/Screens/ProductPurchaseVC.h"

#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkError.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Screens/PurchaseControls.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/ThemedControls.h"

#include <QTimer>
#include <QVBoxLayout>

namespace ql {

namespace {

/// Long enough to see the card change before the confirm-payment screen comes back.
constexpr int returnDelayMs = 900;
constexpr int sectionSpacing = 24;
constexpr int notesSpacing = 6;

QList<Product> productsOfType(const QList<Product> &all, ProductType type)
{
    QList<Product> chosen;
    std::ranges::copy_if(all, std::back_inserter(chosen),
                         [type](const Product &product) { return product.type == type; });
    std::ranges::sort(chosen, {}, &Product::index);
    return chosen;
}

QString bulleted(const QStringList &lines)
{
    QStringList numbered;
    for (qsizetype i = 0; i < lines.size(); ++i)
        numbered.append(QString("%1. %2").arg(i + 1).arg(lines[i]));
    return numbered.join('\n');
}

} // namespace

ProductPurchaseVC::ProductPurchaseVC(Content content)
    : m_content(std::move(content))
{}

void ProductPurchaseVC::viewDidLoad()
{
    setBackgroundColor(Look::groupedBackground);
    auto *body = new QVBoxLayout(view());
    body->setContentsMargins({});
    body->setSpacing(0);
    body->addWidget(makePage(), 1);
    body->addWidget(makeFailureView(), 1);
    m_checkout = new CheckoutBar;
    m_checkout->setActionEnabled(false);
    m_checkout->onAction([this] { buyChosenProduct(); });
    body->addWidget(m_checkout);

    // Also when a receipt kept from an earlier try has gone through meanwhile.
    NotificationCenter::observe(kUserMayBuyVIPNotification, this, [this] { loadAccount(); });
    loadProducts();
    loadAccount();
    QLBaseViewController::viewDidLoad();
}

QWidget *ProductPurchaseVC::makePage()
{
    m_page = new ScrollView;
    QVBoxLayout *column = m_page->column();
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin * 2);
    column->setSpacing(0);
    column->addWidget(makeHeroCard());
    column->addSpacing(sectionSpacing);
    m_sectionTitle = new Label({}, 15);
    m_sectionTitle->setBold();
    column->addWidget(m_sectionTitle);
    column->addSpacing(12);
    m_options = new OptionGrid;
    m_options->onChosen([this](qsizetype) { showChosenProduct(); });
    column->addWidget(m_options);
    column->addSpacing(sectionSpacing);
    m_notesTitle = new Label({}, 13, Look::secondaryText);
    column->addWidget(m_notesTitle);
    column->addSpacing(notesSpacing);
    m_notes = new Label({}, 12, Look::hintText);
    m_notes->setWordWrap(true);
    column->addWidget(m_notes);
    column->addStretch();
    return m_page;
}

QWidget *ProductPurchaseVC::makeFailureView()
{
    m_failure = new EmptyStateView({});
    m_retry = new QLThemeButtonBordered;
    m_retry->onClick([this] {
        loadProducts();
        loadAccount();
    });
    m_failure->addButton(m_retry);
    m_failure->hide();
    return m_failure;
}

void ProductPurchaseVC::setupSTText()
{
    setTitle(localized(m_content.title));
    m_sectionTitle->setText(localized(m_content.sectionTitle));
    m_notesTitle->setText(localized("购买说明"));
    m_notes->setText(localized(bulleted(m_content.notes)));
    m_checkout->setDueCaption(localized("应付"));
    m_checkout->setAction(localized(m_content.action));
    m_retry->setText(localized("重新加载"));
}

void ProductPurchaseVC::setActionTitle(const QString &title)
{
    m_checkout->setAction(localized(title));
}

void ProductPurchaseVC::handleLanguageChangeNotification()
{
    setupSTText();
    showProducts();
    if (m_account)
        showAccount(*m_account);
}

void ProductPurchaseVC::loadProducts()
{
    fetchProducts(whileAlive(this, [this](const NetworkError &error, const QList<Product> &all) {
        m_products = error ? QList<Product>() : productsOfType(all, m_content.type);
        if (m_products.isEmpty()) {
            showFailure(error ? error.localizedDescription : QString("暂无可购买的商品"));
            return;
        }
        m_failure->hide();
        m_page->show();
        m_checkout->show();
        showProducts();
    }));
}

void ProductPurchaseVC::showProducts()
{
    if (m_products.isEmpty())
        return;
    const qsizetype chosen = m_options->chosen();
    QList<Option> options;
    for (const Product &product : m_products) {
        Option option = optionFor(product);
        option.title = localized(option.title);
        option.detail = localized(option.detail);
        options.append(option);
    }
    m_options->setOptions(options);
    m_options->setChosen(std::min(chosen, options.size() - 1));
    showChosenProduct();
}

void ProductPurchaseVC::showFailure(const QString &message)
{
    m_page->hide();
    m_checkout->hide();
    m_failure->setText(localized(message));
    m_failure->show();
}

void ProductPurchaseVC::loadAccount()
{
    fetchAccount(whileAlive(this, [this](const NetworkError &error, const AccountState &account) {
        if (error)
            return;
        m_account = account;
        showAccount(account);
    }));
}

void ProductPurchaseVC::showChosenProduct()
{
    const qsizetype chosen = m_options->chosen();
    if (chosen >= m_products.size())
        return;
    m_checkout->setDue(priceText(m_products[chosen].yuan));
    m_checkout->setActionEnabled(!m_isBuying);
}

void ProductPurchaseVC::buyChosenProduct()
{
    const qsizetype chosen = m_options->chosen();
    if (m_isBuying || chosen >= m_products.size())
        return;
    m_isBuying = true;
    m_checkout->setActionEnabled(false);
    ViewUtils::showProgressView();
    InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
        m_products[chosen].identifier,
        whileAlive(this, [this](PurchaseStep step, const QString &message) {
            if (step == PurchaseStep::Verifying)
                ViewUtils::showProgressViewWithText(message);
            else
                purchaseEnded(step, message);
        }));
}

void ProductPurchaseVC::purchaseEnded(PurchaseStep step, const QString &message)
{
    m_isBuying = false;
    ViewUtils::hideProgressView();
    showChosenProduct();
    ViewUtils::showToast(message);
    if (step == PurchaseStep::Succeeded) {
        NotificationCenter::post(KUserTokenChanged);
        QTimer::singleShot(returnDelayMs, this, [this] { returnToPayment(); });
    }
}

void ProductPurchaseVC::returnToPayment()
{
    NavigationController *stack = navigationController();
    if (!stack || stack->topScreen() != this)
        return;
    const QList<Screen *> &screens = stack->screens();
    const auto payment = std::find_if(screens.rbegin(), screens.rend(), [](Screen *screen) {
        return dynamic_cast<ConfirmPaymentVC *>(screen) != nullptr;
    });
    if (payment != screens.rend())
        stack->popTo(*payment);
}

} // namespace ql
