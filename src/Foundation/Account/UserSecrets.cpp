/*
 * Moves a user's secrets between the record and the keychain. Storing, restoring and deleting
 * share one walk over the secrets, so they agree on the service names.
 */
#include "Foundation/Account/UserSecrets.h"

#include "Platform/Keychain.h"

#include <tuple>
#include <utility>

namespace ql::UserSecrets {

namespace {

/// Calls `visit` with the keychain service and the field of each secret.
template<typename Visit>
void forEachSecret(User &user, Visit visit)
{
    visit("user.token", user.tk);
    if (user.hasStoredPassword)
        visit("user.password", user.psd);
    // Each client id gets its own item: the id "42" is kept under "user.woRead.42".
    for (WoReadAccount &account : user.woReadAccounts)
        visit("user.woRead." + account.clientId, account.accessToken);
}

} // namespace

User putAway(User user)
{
    // Must come before the walk, which visits the password only when this flag is set.
    user.hasStoredPassword |= !user.psd.isNull();
    forEachSecret(user, [&](const QString &service, QString &field) {
        // Emptied before storing is tried, so the returned record holds no secret even if the
        // keychain refuses it.
        const QString secret = std::exchange(field, QString());
        if (secret.isNull())
            return;
        const Status stored =
            KeychainStore::storePasswordForAccountService(user.unId, secret, service);
        if (!stored)
            qWarning("Cannot keep %s: %s", qUtf8Printable(service),
                     qUtf8Printable(stored.failure().message));
    });
    return user;
}

void restore(User &user)
{
    forEachSecret(user, [&](const QString &service, QString &field) {
        if (const auto secret = KeychainStore::passwordForAccountService(user.unId, service))
            field = *secret;
    });
}

void forget(User user)
{
    forEachSecret(user, [&](const QString &service, const QString &) {
        std::ignore = KeychainStore::deleteItemForAccountService(user.unId, service);
    });
}

} // namespace ql::UserSecrets
