#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ql::server {

class Site;

/// An account as it stood when it was read.
struct Account
{
    qint64 id = 0;
    QString name;
    QString created;
    QString nickname;
    QString email;
    QString avatar;
    QString sex;
    qint64 coins = 0;
    /// The last day of the membership.
    QDate vipUntil;

    bool isVipOn(QDate day) const { return vipUntil.isValid() && day <= vipUntil; }
    QJsonObject toProfile() const;
};

std::optional<Account> accountWithId(Site &site, qint64 id);

/// A token lasts between twelve hours and a day. Signing in again gives the same one for up to
/// twelve hours, since a changed token makes the client reload every store page.
QString issueToken(Site &site, const Account &account);
std::optional<Account> accountOfToken(Site &site, const QString &token);

void addCoins(Site &site, const Account &account, qint64 coins);

/// The membership runs on from its end, or from today once that has passed.
void extendVip(Site &site, const Account &account, int months, int days);

} // namespace ql::server
