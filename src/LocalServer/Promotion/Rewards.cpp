#include "LocalServer/Promotion/Rewards.h"

#include "LocalServer/Accounts/Account.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

/// The shelf's sign-in strip promises ten coins more for each day in a row, and a prize at the end.
constexpr int coinsPerDayInARow = 10;
constexpr int coinsForTheLastDay = 200;

} // namespace

SignInWeek signInWeek(Site &site, const Account &account)
{
    const QJsonObject row = site.database().selectOne(
        "SELECT signed_on, signed_days FROM accounts WHERE id = ?", {account.id});
    const QDate last = dayFromWire(row["signed_on"]);
    const int days = row["signed_days"].toInt();
    if (last == site.today())
        return {.days = days, .hasSignedToday = true};
    return {.days = last == site.today().addDays(-1) ? days % SignInWeek::length : 0};
}

int signInToday(Site &site, const Account &account)
{
    const SignInWeek week = signInWeek(site, account);
    if (week.hasSignedToday)
        return 0;

    const int days = week.days + 1;
    const int coins = days == SignInWeek::length ? coinsForTheLastDay : coinsPerDayInARow * days;
    site.database().execute("UPDATE accounts SET signed_on = ?, signed_days = ? WHERE id = ?",
                            {toWire(site.today()), days, account.id});
    addCoins(site, account, coins);
    return coins;
}

bool hasClaimed(Site &site, const Account &account, const QString &reward)
{
    return !site.database()
                .select("SELECT 1 FROM rewards WHERE account = ? AND reward = ?",
                        {account.id, reward})
                .isEmpty();
}

bool claim(Site &site, const Account &account, const QString &reward)
{
    return site.database().execute("INSERT OR IGNORE INTO rewards VALUES (?, ?)",
                                   {account.id, reward});
}

} // namespace ql::server
