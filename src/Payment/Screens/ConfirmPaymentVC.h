#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Network/NetworkError.h"
#include "Network/Records/Results.h"
#include "Payment/ChapterPurchase.h"
#include "Shell/QLBaseViewController.h"

class QAbstractButton;

namespace ql {

class FormRow;
class Label;

/// Shows what chapters or a whole book cost, and buys them with coins. It leaves by itself, and
/// however it leaves it posts kChapterSubscribeResultNotification.
class ConfirmPaymentVC : public QLBaseViewController
{
public:
    using RefreshCompletion = std::function<void(const ChapterAccess &, const NetworkError &)>;
    /// Asks the server again, after coins or a membership may have been bought.
    using RefreshBlock = std::function<void(RefreshCompletion)>;

    /// Set all three before the screen is pushed.
    void setBook(BookPtr book) { m_book = std::move(book); }
    void setPaymentInfo(PaymentInfoPtr quote) { m_quote = std::move(quote); }
    void setRefreshBlock(RefreshBlock block) { m_refreshBlock = std::move(block); }

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;
    void setupSTText() override;

private:
    void showQuote();
    void showChosenOffer();
    void confirm();
    void refresh();
    void finish(const QList<ChapterPtr> &chapters);

    BookPtr m_book;
    PaymentInfoPtr m_quote;
    RefreshBlock m_refreshBlock;
    QList<PurchaseOffer> m_offers;
    qsizetype m_chosen = 0;
    bool m_isRefreshing = false;
    bool m_hasEnded = false;

    Label *m_chapterLabel = nullptr;
    QWidget *m_options = nullptr;
    FormRow *m_priceRow = nullptr;
    FormRow *m_balanceRow = nullptr;
    Label *m_vipNote = nullptr;
    QAbstractButton *m_confirm = nullptr;
};

} // namespace ql
