#pragma once

#include "LocalServer/Accounts/Account.h"
#include "LocalServer/Catalogue/Catalogue.h"

#include <QJsonObject>
#include <QSet>

#include <span>

namespace ql::server {

/// What one account may read of one book, and what the rest would cost it.
class Entitlements
{
public:
    using Chapters = std::span<const StoreChapter>;

    Entitlements(Site &site, const Account &account, const StoreBook &book);

    bool hasBought(const StoreChapter &chapter) const;
    /// Free, bought, or covered by the membership or the book's free period.
    bool mayRead(const StoreChapter &chapter) const;
    bool mayRead(Chapters chapters) const;

    /// The chapter's record with its content key, which tells the client that it is obtained.
    QJsonObject keyedRecord(const StoreChapter &chapter) const;

    /// The payment information for those of the chapters that may not be read. Its `pst` names
    /// the run and what the quote asks for it, sealed, so that a purchase can show what its reader
    /// was quoted.
    QJsonObject quote(Chapters chapters) const;

    /// How a quote that a purchase names stands now.
    struct QuoteCheck
    {
        /// The run that the quote was given for; empty when `pst` is no quote of this server for
        /// this account and book, or is out of date.
        Chapters quoted;
        /// Every chapter of that run that is due was quoted at the price it costs now.
        bool holds = false;
    };
    QuoteCheck checkQuote(const QString &pst) const;

    /// Pays for those of the chapters that may not be read. False when the coins fall short.
    [[nodiscard]] bool buy(Chapters chapters);

private:
    QList<const StoreChapter *> locked(Chapters chapters) const;
    /// A digest of what a quote of the run asks: each due chapter with its price, and the
    /// discounts.
    QString termsOf(Chapters chapters) const;

    Site &m_site;
    const Account &m_account;
    const StoreBook &m_book;
    const bool m_readsAsVip;
    const bool m_isFreePeriod;
    QSet<qint64> m_bought;
};

} // namespace ql::server
