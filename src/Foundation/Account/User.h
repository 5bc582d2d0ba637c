#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QDateTime>
#include <optional>

namespace ql {

enum class UserLoginType { ThirdParty = 0, Traveller = 1, Account = 2 };

/// An access token of the WoRead partner.
class WoReadAccount : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    QString clientId;
    QString accessToken;
};

/// The account at the HeRead partner, whose sign-in lives in cookies instead.
class HeReadAccount : public BaseDomain
{
    QL_RECORD(BaseDomain)
};

/// A signed-in user. It is stored through UserManager2::cacheUser() only, which keeps the password
/// and the tokens in the keychain.
class User : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    UserLoginType loginType() const;

    /// The account has a password that the keychain did not give, so its token cannot be renewed.
    bool isPasswordUnavailable() const;
    bool isVIPValid() const;

    /// Merges a profile answer into this record.
    void updateUserUsingUser(const User *other);

    /// The user's name at the push service; empty when there is none.
    QString pushAlias() const;

    /// The user name, the session token and the password.
    QString un;
    QString tk;
    QString psd;
    /// Stays true when `psd` cannot be restored.
    bool hasStoredPassword = false;
    /// The local account key, which names the user's table.
    QString unId;
    /// When the token arrived.
    QDateTime updateDate;
    QString travellerType;
    /// When the account was made, "yyyy-MM-dd HH:mm:ss".
    QString ctm;
    /// The reader preference.
    QString sex;
    /// The last day of the VIP membership, "yyyy-MM-dd".
    QString ulve;
    QString nickname;
    QString email;
    QString profileImage;
    /// The user value, which decides on the web payment pages.
    QString uva;

    /// From a social sign-in.
    QString thirdUserId, thirdType, imageUrl, bth, personalText;

    /// Kept as the server sends them.
    QString ug, ulv, ulvs, birthday, genders, platform, ufut, apiv, bsrv, appv, upl;

    /// At most one for each client id.
    QList<WoReadAccount> woReadAccounts;
    std::optional<HeReadAccount> heReadAccount;
};

using UserPtr = std::shared_ptr<User>;

/// The text without the 29 characters that an account key never holds.
QString strippedAccountKey(QString text);

/// Whether a right that ends with the day, given as "yyyy-MM-dd" in local time, still holds.
bool lastsThroughDay(const QString &day);

} // namespace ql
