#include "Payment/Screens/ConfirmPaymentVC.h"

#include "Foundation/Notifications.h"
#include "Foundation/Online/SubscribInfo.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Payment/PayEntrance.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/FormRow.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/ThemedControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ql {

namespace {

QString coins(qint64 amount)
{
    return QString("%1 书币").arg(amount);
}

QString offerTitle(const PurchaseOffer &offer)
{
    if (offer.chapterCount <= 1)
        return offer.chapterCount == 0 ? "全本" : "本章";
    return offer.percentDue < 100
               ? QString("%1 章 %2 折").arg(offer.chapterCount).arg(offer.percentDue / 10.0)
               : QString("%1 章").arg(offer.chapterCount);
}

} // namespace

void ConfirmPaymentVC::viewDidLoad()
{
    setTitle(localized("购买章节"));
    setBackgroundColor(Look::groupedBackground);
    auto *page = new ScrollView;
    fillWith(view(), page);
    QVBoxLayout *column = page->column();
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(12);

    auto *bookCard = new Card;
    auto *bookColumn = new QVBoxLayout(bookCard);
    bookColumn->setContentsMargins(Look::margin, 12, Look::margin, 12);
    bookColumn->addWidget(new Label(m_book ? m_book->bookName : QString(), 17));
    m_chapterLabel = new Label({}, 13, Look::secondaryText);
    bookColumn->addWidget(m_chapterLabel);
    column->addWidget(bookCard);

    m_options = new QWidget;
    new QHBoxLayout(m_options);
    m_options->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_options);

    auto *bill = new Card;
    auto *billColumn = new QVBoxLayout(bill);
    billColumn->setContentsMargins(0, 0, 0, 0);
    m_priceRow = new FormRow(localized("需支付"));
    m_balanceRow = new FormRow(localized("余额"));
    billColumn->addWidget(m_priceRow);
    billColumn->addWidget(m_balanceRow);
    column->addWidget(bill);

    m_vipNote = new Label({}, 12, Look::secondaryText);
    m_vipNote->setWordWrap(true);
    column->addWidget(m_vipNote);

    auto *topUp = new QLThemeButtonBordered(localized("充值书币"));
    topUp->onClick([] { openTopUp(); });
    auto *confirmButton = new QLThemeButtonFilled(localized("确认购买"));
    confirmButton->onClick([this] { confirm(); });
    m_confirm = confirmButton;
    column->addWidget(confirmButton);
    column->addWidget(topUp);
    column->addStretch();

    NotificationCenter::observe(kUserMayBuyVIPNotification, this, [this] { refresh(); });
    showQuote();
    QLBaseViewController::viewDidLoad();
}

void ConfirmPaymentVC::viewWillDisappear()
{
    if (isLeaving() && !std::exchange(m_hasEnded, true))
        postChapterSubscribeResult(m_book, {});
}

void ConfirmPaymentVC::setupSTText() {}

void ConfirmPaymentVC::showQuote()
{
    m_offers = m_quote ? offersOf(*m_quote) : QList<PurchaseOffer>();
    m_chosen = std::clamp<qsizetype>(m_chosen, 0, std::max<qsizetype>(m_offers.size() - 1, 0));
    QLayout *row = m_options->layout();
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_offers.size(); ++i) {
        auto *option = new QLThemeButtonBordered(localized(offerTitle(m_offers[i])));
        option->setCheckable(true);
        option->setChecked(i == m_chosen);
        option->onClick([this, i] {
            m_chosen = i;
            showQuote();
        });
        row->addWidget(option);
    }
    if (m_quote && !m_quote->vs.isEmpty())
        m_chapterLabel->setText(localized("从 " + m_quote->vs.first().vn + " 起"));
    m_vipNote->setText(localized(m_quote && m_quote->ivippay
                                     ? "本书会员也需购买。书币仅供体验，不会产生真实费用。"
                                     : "开通会员可免费阅读本书。书币仅供体验，不会产生真实费用。"));
    showChosenOffer();
}

void ConfirmPaymentVC::showChosenOffer()
{
    if (m_offers.isEmpty() || !m_quote)
        return;
    const PurchaseOffer &offer = m_offers[m_chosen];
    m_priceRow->setDetail(localized(coins(offer.price())));
    m_balanceRow->setDetail(localized(coins(m_quote->balance)));
    const bool isShort = m_quote->balance < offer.price();
    m_confirm->setText(localized(isShort ? "余额不足，去充值" : "确认购买"));
}

void ConfirmPaymentVC::confirm()
{
    if (m_offers.isEmpty() || !m_quote || !m_book)
        return;
    const PurchaseOffer &offer = m_offers[m_chosen];
    if (m_quote->balance < offer.price()) {
        openTopUp();
        return;
    }
    const ChapterPrice first = m_quote->vs.value(0);
    const qsizetype count = offer.chapterCount == 0 ? m_quote->vs.size() : offer.chapterCount;
    const BuyChaptersRequest request{.bid = m_book->bookId(),
                                     .vid = QString::number(first.vid),
                                     .oid = QString::number(first.oid),
                                     .rgc = QString::number(std::max<qsizetype>(count, 1)),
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
        whileAlive(this, [this](const NetworkError &error, const ListResult<Chapter> &result) {
            ViewUtils::hideProgressView();
            if (error || !result.isSucceed) {
                ViewUtils::showErrorTip(error
                                            ? error
                                            : PXNetworkError::errorFromNetworkResultDefaultErrorTip(
                                                result, "购买失败"));
                return;
            }
            adoptBoughtChapters(m_book, result.resultModel);
            NotificationCenter::post(KUserTokenChanged);
            ViewUtils::showToast("购买成功");
            finish(result.resultModel);
        }));
}

void ConfirmPaymentVC::refresh()
{
    if (!m_refreshBlock || std::exchange(m_isRefreshing, true))
        return;
    ViewUtils::showProgressView();
    m_refreshBlock(whileAlive(this, [this](const ChapterAccess &access, const NetworkError &error) {
        m_isRefreshing = false;
        ViewUtils::hideProgressView();
        if (error) {
            ViewUtils::showErrorTip(error);
            return;
        }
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
    if (std::exchange(m_hasEnded, true))
        return;
    postChapterSubscribeResult(m_book, chapters);
    if (NavigationController *stack = navigationController())
        stack->remove(this);
}

} // namespace ql
