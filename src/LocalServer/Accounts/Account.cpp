/*
 * Reads accounts from the database, changes their coins and membership, and issues and resolves
 * sign-in tokens. A token seals nothing but the account id, so accountOfToken reads the row afresh
 * for each token. addCoins and extendVip write to the table and leave the given Account as it was;
 * a caller that needs the new values must read it again.
 */
#include "LocalServer/Accounts/Account.h"

#include "LocalServer/Site.h"

namespace ql::server {

namespace {

constexpr qint64 tokenPeriodSeconds = 12 * 60 * 60;

} // namespace

QJsonObject Account::toProfile() const
{
    // An account without a nickname shows its name in "nn".
    return {{"un", name},   {"nn", nickname.isEmpty() ? name : nickname},
            {"eml", email}, {"ic", avatar},
            {"sex", sex},   {"ctm", created},
            {"uva", "0"},   {"ulve", toWire(vipUntil)}};
}

std::optional<Account> accountWithId(Site &site, qint64 id)
{
    const QJsonObject row = site.database().selectOne("SELECT * FROM accounts WHERE id = ?", {id});
    if (row.isEmpty())
        return std::nullopt;
    return Account{.id = id,
                   .name = row["name"].toString(),
                   .created = row["created"].toString(),
                   .nickname = row["nickname"].toString(),
                   .email = row["email"].toString(),
                   .avatar = row["avatar"].toString(),
                   .sex = row["sex"].toString(),
                   .coins = row["coins"].toInteger(),
                   .vipUntil = dayFromWire(row["vip_until"])};
}

QString issueToken(Site &site, const Account &account)
{
    // Times in the same twelve-hour period share one expiry. At second 100000 the period is 100000
    // / 43200 = 2, so the token ends at 4 * 43200 = 172800, some twenty hours later. At 129599,
    // the last second of that period, 43201 seconds remain.
    const qint64 period = site.now().toSecsSinceEpoch() / tokenPeriodSeconds;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch((period + 2) * tokenPeriodSeconds);
    return site.signer().seal("token", QString::number(account.id), expiry);
}

std::optional<Account> accountOfToken(Site &site, const QString &token)
{
    const std::optional<QString> id = site.signer().open("token", token, site.now());
    // A token that opens still gives no account if its row is gone.
    return id ? accountWithId(site, id->toLongLong()) : std::nullopt;
}

void addCoins(Site &site, const Account &account, qint64 coins)
{
    // The sum is made in SQL on the stored balance, so an outdated `account.coins` cannot
    // overwrite coins added since.
    site.database().execute("UPDATE accounts SET coins = coins + ? WHERE id = ?",
                            {coins, account.id});
}

void extendVip(Site &site, const Account &account, int months, int days)
{
    // With one month bought on 1 March, a membership until 10 March moves to 10 April, and a
    // lapsed one to 1 April. The start comes from the given Account, so read it again before
    // extending twice.
    const QDate start = account.isVipOn(site.today()) ? account.vipUntil : site.today();
    site.database().execute("UPDATE accounts SET vip_until = ? WHERE id = ?",
                            {toWire(start.addMonths(months).addDays(days)), account.id});
}

} // namespace ql::server
