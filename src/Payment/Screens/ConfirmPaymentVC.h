#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Network/NetworkError.h"
#include "Network/Records/Results.h"
#include "Payment/ChapterPurchase.h"
#include "Shell/QLBaseViewController.h"

class QAbstractButton;

namespace ql {

class Label;
class OptionGrid;
class PressSettle;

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
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void setupSTText() override;
    void handleLanguageChangeNotification() override;

private:
    QuoteScope quoteScope() const;
    /// What the quote covers, under the book's name.
    QString scopeLine(QuoteScope scope) const;
    void showQuote();
    void showChosenOffer();
    void confirm();
    /// The server charged nothing, for the quote shown no longer held: the screen shows the one
    /// that holds, and where that changes the price, the button takes its time again.
    void showStandingQuote(PaymentInfoPtr quote, const QString &why);
    void refresh();
    void finish(const QList<ChapterPtr> &chapters);

    BookPtr m_book;
    PaymentInfoPtr m_quote;
    RefreshBlock m_refreshBlock;
    QList<PurchaseOffer> m_offers;
    qsizetype m_chosen = 0;
    bool m_isRefreshing = false;
    bool m_hasEnded = false;

    Label *m_bookLabel = nullptr;
    Label *m_chapterLabel = nullptr;
    Label *m_optionsTitle = nullptr;
    OptionGrid *m_options = nullptr;
    Label *m_priceTitle = nullptr;
    Label *m_priceRow = nullptr;
    Label *m_balanceTitle = nullptr;
    Label *m_balanceRow = nullptr;
    Label *m_vipNote = nullptr;
    QAbstractButton *m_confirm = nullptr;
    /// Keeps a tap meant for the reader's page from buying as the screen comes in.
    PressSettle *m_confirmSettle = nullptr;
    QAbstractButton *m_topUp = nullptr;
    PressSettle *m_topUpSettle = nullptr;
};

} // namespace ql
