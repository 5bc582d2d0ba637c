/*
 * Describes the account records field by field and answers questions about a user: the kind of
 * login, whether the password is missing, whether VIP still holds. The answers are worked out from
 * the current fields on each call, and loginType() looks at null rather than empty strings. Two
 * free functions strip an account key and test an end day, the second serving isVIPValid().
 */
#include "Foundation/Account/User.h"

#include "Foundation/Record/Fields.h"
#include "Platform/Core/Clock.h"

namespace ql {

const RecordType &WoReadAccount::staticRecordType()
{
    static const RecordType type = describeRecord<WoReadAccount>(
        "WoReadAccount", {
                             field<&WoReadAccount::clientId>("clientId"),
                             field<&WoReadAccount::accessToken>("accessToken"),
                         });
    return type;
}

const RecordType &HeReadAccount::staticRecordType()
{
    static const RecordType type = describeRecord<HeReadAccount>("HeReadAccount", {});
    return type;
}

const RecordType &User::staticRecordType()
{
    // Built on the first call and shared afterwards. The password, its flag and the local key are
    // marked as fields that JSON must not set.
    static const RecordType type = describeRecord<User>(
        "User", {
                    field<&User::un>("un"),
                    field<&User::tk>("tk"),
                    field<&User::psd>("psd").neverFromJson(),
                    field<&User::hasStoredPassword>("hasStoredPassword").neverFromJson(),
                    field<&User::unId>("unId").neverFromJson(),
                    field<&User::updateDate>("updateDate"),
                    field<&User::travellerType>("travellerType"),
                    field<&User::ctm>("ctm"),
                    field<&User::sex>("sex"),
                    field<&User::ug>("ug"),
                    field<&User::ulve>("ulve"),
                    field<&User::thirdUserId>("thirdUserId"),
                    field<&User::nickname>("nickname"),
                    field<&User::thirdType>("thirdType"),
                    field<&User::imageUrl>("imageUrl"),
                    field<&User::bth>("bth"),
                    field<&User::personalText>("personalText"),
                    field<&User::email>("email"),
                    field<&User::profileImage>("profileImage"),
                    field<&User::birthday>("birthday"),
                    field<&User::genders>("genders"),
                    field<&User::platform>("platform"),
                    field<&User::ufut>("ufut"),
                    field<&User::apiv>("apiv"),
                    field<&User::bsrv>("bsrv"),
                    field<&User::appv>("appv"),
                    field<&User::upl>("upl"),
                    field<&User::ulv>("ulv"),
                    field<&User::uva>("uva"),
                    field<&User::ulvs>("ulvs"),
                    field<&User::woReadAccounts>("woReadAccounts"),
                    field<&User::heReadAccount>("heReadAccount"),
                });
    return type;
}

UserLoginType User::loginType() const
{
    // Tested first, so a third-party user who also has a password is still ThirdParty. An empty
    // but non-null string counts as well.
    if (!thirdType.isNull())
        return UserLoginType::ThirdParty;
    // The flag keeps the login an Account when the password could not be restored; without it such
    // a user would pass for a Traveller.
    return !psd.isNull() || hasStoredPassword ? UserLoginType::Account : UserLoginType::Traveller;
}

bool User::isPasswordUnavailable() const
{
    return loginType() == UserLoginType::Account && psd.isNull();
}

bool User::isVIPValid() const
{
    return lastsThroughDay(ulve);
}

void User::updateUserUsingUser(const User *other)
{
    if (!other)
        return;
    // Null values are copied over the old ones too. The token, the password and the account key
    // are not in the list and stay as they are.
    for (QString User::*field : {&User::ulv, &User::ulve, &User::ug, &User::ctm, &User::email,
                                 &User::un, &User::nickname, &User::profileImage, &User::uva})
        this->*field = other->*field;
}

QString User::pushAlias() const
{
    return un.isEmpty() ? unId : un;
}

QString strippedAccountKey(QString text)
{
    constexpr QStringView removed = uR"(:/?#[]@! &'()*+,;="<>%{}|\^~`)";
    // For example, "a b+c.d" becomes "abc.d".
    return text.removeIf([removed](QChar character) { return removed.contains(character); });
}

bool lastsThroughDay(const QString &day)
{
    const QDate date = QDate::fromString(day, "yyyy-MM-dd");
    // The day itself counts in full: "2030-01-31" holds up to and including midnight at the start
    // of 2030-02-01. An empty or malformed day gives false.
    return date.isValid() && date.addDays(1).startOfDay() >= Clock::now();
}

} // namespace ql
