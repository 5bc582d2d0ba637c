/*
 * Turns a quote into a choice of offers, shows the chosen one as a bill, and sends the purchase.
 * Whatever brings a new quote, be it a refusal of the old one or a refresh, goes through
 * showQuote(), which rebuilds the offers and then the bill from them. An offer that the balance
 * does not cover leads to a top-up instead, and the screen stays open for the refresh that may
 * follow. m_hasEnded is shared by the ways out, so that the result is posted once.
 */
#include "Payment/Screens/ConfirmPaymentVC.h"

#include "Foundation/Notifications.h"
#include "Foundation/Online/SubscribInfo.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Payment/PayEntrance.h"
#include "Payment/Screens/PurchaseControls.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/PressSettle.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int billRowHeight = 44;
constexpr int buttonRadius = 22;

QString coins(qint64 amount)
{
    return QString("%1 书币").arg(amount);
}

QString offerTitle(const PurchaseOffer &offer)
{
    if (offer.isWholeBook || offer.chapterCount == 0)
        return "全本";
    if (offer.chapterCount == 1)
        return "本章";
    // The label counts in tenths of the full price: 90 percent due reads 9 折, and 85 reads 8.5 折.
    return offer.percentDue < 100
               ? QString("%1 章 %2 折").arg(offer.chapterCount).arg(offer.percentDue / 10.0)
               : QString("%1 章").arg(offer.chapterCount);
}

Option optionFor(const PurchaseOffer &offer)
{
    // Compares the amounts rather than the percentage, so an offer whose price comes out the same
    // shows no struck price beside it.
    const bool isDiscounted = offer.price() < offer.fullPrice;
    return {.title = localized(offerTitle(offer)),
            .price = localized(coins(offer.price())),
            .detail = isDiscounted ? localized("原价 " + coins(offer.fullPrice)) : QString()};
}

/// A title at the start and a value at the end, on one line of the bill.
Label *addBillRow(QVBoxLayout *bill, Label *title)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(Look::margin, 0, Look::margin, 0);
    auto *value = new Label({}, 15);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(value);
    auto *line = new QWidget;
    line->setFixedHeight(billRowHeight);
    line->setLayout(row);
    bill->addWidget(line);
    return value;
}

} // namespace

void ConfirmPaymentVC::viewDidLoad()
{
    setBackgroundColor(Look::groupedBackground);
    auto *page = new ScrollView;
    fillWith(view(), page);
    QVBoxLayout *column = page->column();
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(0);

    auto *bookCard = new Card;
    auto *bookColumn = new QVBoxLayout(bookCard);
    bookColumn->setContentsMargins(Look::margin, 12, Look::margin, 12);
    bookColumn->setSpacing(4);
    m_bookLabel = new Label({}, 17);
    m_bookLabel->setBold();
    bookColumn->addWidget(m_bookLabel);
    m_chapterLabel = new Label({}, 13, Look::secondaryText);
    bookColumn->addWidget(m_chapterLabel);
    column->addWidget(bookCard);
    column->addSpacing(Look::margin * 3 / 2);

    m_optionsTitle = new Label({}, 15);
    m_optionsTitle->setBold();
    column->addWidget(m_optionsTitle);
    column->addSpacing(12);
    m_options = new OptionGrid;
    // The position passed in is ignored, as showChosenOffer() reads the choice back from the grid.
    // The same method thus serves a tap and a new quote.
    m_options->onChosen([this](qsizetype) { showChosenOffer(); });
    column->addWidget(m_options);
    column->addSpacing(Look::margin);

    auto *bill = new Card;
    auto *billColumn = new QVBoxLayout(bill);
    billColumn->setContentsMargins(0, 4, 0, 4);
    billColumn->setSpacing(0);
    m_priceTitle = new Label;
    m_priceRow = addBillRow(billColumn, m_priceTitle);
    m_priceRow->setBold();
    auto *indent = new QHBoxLayout;
    indent->setContentsMargins(Look::margin, 0, 0, 0);
    indent->addWidget(new Hairline);
    billColumn->addLayout(indent);
    m_balanceTitle = new Label;
    m_balanceRow = addBillRow(billColumn, m_balanceTitle);
    column->addWidget(bill);
    column->addSpacing(8);

    m_vipNote = new Label({}, 12, Look::hintText);
    m_vipNote->setWordWrap(true);
    column->addWidget(m_vipNote);
    column->addSpacing(Look::margin * 3 / 2);

    auto *confirmButton = new QLThemeButtonFilled;
    confirmButton->setFontSize(16);
    confirmButton->setFixedHeight(44);
    confirmButton->setCornerRadius(buttonRadius);
    confirmButton->onClick([this] { confirm(); });
    m_confirm = confirmButton;
    m_confirmSettle = new PressSettle(confirmButton, buttonRadius);
    column->addWidget(confirmButton);
    column->addSpacing(12);
    auto *topUp = new QLThemeButtonBordered;
    topUp->setFontSize(16);
    topUp->setFixedHeight(44);
    topUp->setCornerRadius(buttonRadius);
    topUp->onClick([] { openTopUp(); });
    m_topUp = topUp;
    // The way to a top-up spends too, and stands just below the purchase.
    m_topUpSettle = new PressSettle(topUp, buttonRadius);
    // Set once here, since this button's text names no price that could change; the purchase
    // button gets the same call from showChosenOffer().
    m_topUpSettle->setPriceShown(true);
    column->addWidget(topUp);
    column->addStretch();

    // Coins or a membership bought elsewhere can change the balance or make the purchase needless,
    // so the server is asked again.
    NotificationCenter::observe(kUserMayBuyVIPNotification, this, [this] { refresh(); });
    QLBaseViewController::viewDidLoad();
    // Writes to the labels, the grid and the purchase button, so it has to follow their creation.
    showQuote();
}

void ConfirmPaymentVC::viewDidAppear()
{
    m_confirmSettle->setShown(true);
    m_topUpSettle->setShown(true);
}

void ConfirmPaymentVC::viewWillDisappear()
{
    // Back from a top-up or another screen, the button takes its time again.
    m_confirmSettle->setShown(false);
    m_topUpSettle->setShown(false);
    // Being covered by another screen, such as the top-up, is not an end. On a real departure the
    // exchange posts the cancel unless finish() has already posted a result.
    if (isLeaving() && !std::exchange(m_hasEnded, true))
        postChapterSubscribeResult(m_book, {});
}

void ConfirmPaymentVC::setupSTText()
{
    setTitle(localized(quoteScope() == QuoteScope::WholeBook ? "购买全本" : "购买章节"));
    m_bookLabel->setText(localized(m_book ? m_book->bookName : QString()));
    m_optionsTitle->setText(localized("选择购买范围"));
    m_priceTitle->setText(localized("需支付"));
    m_balanceTitle->setText(localized("余额"));
    m_topUp->setText(localized("充值书币"));
}

void ConfirmPaymentVC::handleLanguageChangeNotification()
{
    // The fixed texts alone are not enough: option titles, prices and notes were translated when
    // they were built and have to be made again.
    setupSTText();
    showQuote();
}

void ConfirmPaymentVC::showQuote()
{
    const QuoteScope scope = quoteScope();
    m_offers = m_quote ? offersOf(*m_quote, scope) : QList<PurchaseOffer>();
    // Keeps the chosen position where the new quote still has it. With position 2 chosen and one
    // offer left it becomes 0; with no offers the upper bound is held at 0 rather than -1.
    m_chosen = std::clamp<qsizetype>(m_chosen, 0, std::max<qsizetype>(m_offers.size() - 1, 0));
    QList<Option> options;
    for (const PurchaseOffer &offer : m_offers)
        options.append(optionFor(offer));
    m_options->setOptions(options);
    m_options->setChosen(m_chosen);
    m_chapterLabel->setText(localized(scopeLine(scope)));
    m_vipNote->setText(localized(m_quote && m_quote->ivippay
                                     ? "本书会员也需购买。书币仅供体验，不会产生真实费用。"
                                     : "开通会员可免费阅读本书。书币仅供体验，不会产生真实费用。"));
    // Comes after the grid has its options and choice, because the bill is drawn from what the
    // grid reports.
    showChosenOffer();
}

QuoteScope ConfirmPaymentVC::quoteScope() const
{
    // A whole-read book is only ever sold whole: its chapters open once the book is downloaded.
    return m_book && m_book->iswr == 1 ? QuoteScope::WholeBook : QuoteScope::Chapters;
}

QString ConfirmPaymentVC::scopeLine(QuoteScope scope) const
{
    if (scope == QuoteScope::WholeBook)
        return "购买后可下载全书阅读";
    return m_quote && !m_quote->vs.isEmpty() ? "从 " + m_quote->vs.first().vn + " 起" : QString();
}

void ConfirmPaymentVC::showChosenOffer()
{
    m_chosen = m_options->chosen();
    if (m_offers.isEmpty() || !m_quote)
        return;
    const PurchaseOffer &offer = m_offers[m_chosen];
    const bool isShort = m_quote->balance < offer.price();
    const QString price = localized(coins(offer.price()));
    const QString action = localized(isShort ? "余额不足，去充值" : "确认购买");
    // Compared before the labels are overwritten, or the difference would be lost. Redrawing the
    // same price and action does not make the button wait again, while a first price or a changed
    // one does.
    const bool changes = price != m_priceRow->text() || action != m_confirm->text();
    m_priceRow->setText(price);
    m_priceRow->setColor(QLAppThemeManager::shareManager().colorForText());
    m_balanceRow->setText(localized(coins(m_quote->balance)));
    // The colour follows the same test as the button's text, so a balance in the warning colour
    // goes with the offer to top up.
    m_balanceRow->setColor(isShort ? Look::destructive : Look::text);
    m_confirm->setText(action);
    if (changes)
        m_confirmSettle->setPriceShown(true);
}

void ConfirmPaymentVC::confirm()
{
    if (m_offers.isEmpty() || !m_quote || !m_book)
        return;
    const PurchaseOffer &offer = m_offers[m_chosen];
    // The same comparison that chose the button's text, so the tap does what the button says. No
    // request is sent and m_hasEnded stays false.
    if (m_quote->balance < offer.price()) {
        openTopUp();
        return;
    }
    // A quote without a chapter list yields a default entry here instead of an access out of
    // range.
    const ChapterPrice first = m_quote->vs.value(0);
    const BuyChaptersRequest request{.bid = m_book->bookId(),
                                     .vid = QString::number(first.vid),
                                     .oid = QString::number(first.oid),
                                     .rgc = QString::number(runLengthOf(*m_quote, offer)),
                                     .isrm = "0",
                                     .rnd = "0",
                                     .isc = "1",
                                     .pmd = m_quote->pmd.isEmpty() ? "amt" : m_quote->pmd,
                                     .pst = m_quote->pst,
                                     .pmid = m_quote->pmid,
                                     .upmid = m_quote->upmid};
    ViewUtils::showProgressView();
    NetworkService::buyChaptersWithRequestCompletionBlcok(
        request,
        whileAlive(this, [this](const NetworkError &error, const ChapterPurchaseResult &result) {
            ViewUtils::hideProgressView();
            // Tested ahead of the general failure, which would show an error and leave the
            // outdated quote on the screen.
            if (const PaymentInfoPtr &standing = result.resultModel.quote; standing && !error) {
                showStandingQuote(standing, result.errorStr);
                return;
            }
            // A failed transfer shows its own error; an answer that reports failure has one made
            // from it, with the given text as the default.
            if (error || !result.isSucceed) {
                ViewUtils::showErrorTip(error
                                            ? error
                                            : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                                result, "购买失败"));
                return;
            }
            // The keys go into the book before finish() posts the result, so a listener that opens
            // a chapter at once finds them there.
            adoptBoughtChapters(m_book, result.resultModel.chapters);
            NotificationCenter::post(KUserTokenChanged);
            ViewUtils::showToast("购买成功");
            finish(result.resultModel.chapters);
        }));
}

void ConfirmPaymentVC::showStandingQuote(PaymentInfoPtr quote, const QString &why)
{
    ViewUtils::showToast(why.isEmpty() ? "价格已变动，请确认新的价格" : why);
    m_quote = std::move(quote);
    // m_offers was worked out from the old quote, so replacing m_quote alone would leave old
    // prices in the grid and in confirm().
    showQuote();
}

void ConfirmPaymentVC::refresh()
{
    // Notifications that arrive while an answer is awaited are dropped. Without a block the flag
    // is not touched, as the test stops at its first half.
    if (!m_refreshBlock || std::exchange(m_isRefreshing, true))
        return;
    ViewUtils::showProgressView();
    m_refreshBlock(whileAlive(this, [this](const ChapterAccess &access, const NetworkError &error) {
        // Cleared before the outcome is looked at, so that a failed attempt does not block the
        // next one.
        m_isRefreshing = false;
        ViewUtils::hideProgressView();
        if (error) {
            ViewUtils::showErrorTip(error);
            return;
        }
        // The chapters no longer need payment: the keys are taken over as held by right, not as
        // bought, and the screen ends.
        if (access.subscribInfo) {
            finish(adoptSubscription(m_book, *access.subscribInfo));
            return;
        }
        if (access.paymentInfo) {
            if (access.paymentInfo->hasPayed) {
                finish({});
                return;
            }
            m_quote = access.paymentInfo;
            showQuote();
        }
    }));
}

void ConfirmPaymentVC::finish(const QList<ChapterPtr> &chapters)
{
    // The flag is set before the screen is removed, because the removal can lead to
    // viewWillDisappear(), which would otherwise post a cancel after the result.
    if (std::exchange(m_hasEnded, true))
        return;
    postChapterSubscribeResult(m_book, chapters);
    // Outside a navigation stack there is nothing to remove, but the result has been posted all
    // the same.
    if (NavigationController *stack = navigationController())
        stack->remove(this);
}

} // namespace ql
