#pragma once

#include <QString>

namespace ql::server {

class Site;
struct Account;

/// Where an account stands in its week of daily sign-ins.
struct SignInWeek
{
    static constexpr int length = 7;

    /// The days signed in a row. A missed day or a finished week starts it again.
    int days = 0;
    bool hasSignedToday = false;
};

SignInWeek signInWeek(Site &site, const Account &account);

/// Signs for today, if that is still to do, and returns the coins that it gave.
int signInToday(Site &site, const Account &account);

// A reward is any named thing that an account gets only once.
inline constexpr char newUserGift[] = "new user";
bool hasClaimed(Site &site, const Account &account, const QString &reward);
/// False when it was claimed before.
[[nodiscard]] bool claim(Site &site, const Account &account, const QString &reward);

} // namespace ql::server
