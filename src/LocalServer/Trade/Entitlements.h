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

    /// The payment information for those of the chapters that may not be read.
    QJsonObject quote(Chapters chapters) const;

    /// Pays for those of the chapters that may not be read. False when the coins fall short.
    [[nodiscard]] bool buy(Chapters chapters);

private:
    QList<const StoreChapter *> locked(Chapters chapters) const;

    Site &m_site;
    const Account &m_account;
    const StoreBook &m_book;
    const bool m_readsAsVip;
    const bool m_isFreePeriod;
    QSet<qint64> m_bought;
};

} // namespace ql::server
