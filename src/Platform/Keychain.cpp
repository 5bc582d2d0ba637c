/*
 * Stores passwords under a key made of service and account, in a vault picked once and recorded in
 * the user defaults. Each public function builds the key first, then takes the mutex, then reaches
 * the vault, which the first such call opens. Bad arguments therefore fail without opening a
 * vault.
 */
#include "Platform/Keychain.h"

#include "Platform/Core/Home.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Secrets/FileVault.h"
#include "Platform/Secrets/ImpatientVault.h"
#include "Platform/Secrets/SecretServiceVault.h"

#include <QUrl>
#include <QUuid>

#include <mutex>

namespace ql::KeychainStore {

namespace {

constexpr QLatin1String kHomeIdKey("keychainHomeId");
constexpr QLatin1String kVaultKey("keychainVault");
constexpr QLatin1String kSecretService("secret-service");
constexpr QLatin1String kFile("file");
constexpr std::chrono::seconds kServicePatience(2);

/// Sets this home's items apart from another's, and moves with the home.
QString homeId()
{
    // Created on first use and then kept, as a new id would part the home from its stored items.
    if (!UserDefaults::contains(kHomeIdKey))
        UserDefaults::setValue(kHomeIdKey, QUuid::createUuid().toString(QUuid::WithoutBraces));
    return UserDefaults::value(kHomeIdKey).toString();
}

/// A service may answer reads and yet have nowhere to write, so the test is a write.
bool acceptsItems(Vault &vault)
{
    const QString probe = "probe";
    return vault.write(probe, probe) && vault.remove(probe);
}

/// The choice is never made again: the items would seem lost whenever the service was away.
std::unique_ptr<Vault> openVault()
{
    const QString chosen = UserDefaults::value(kVaultKey).toString();
    if (chosen != kFile) {
        auto service = std::make_unique<ImpatientVault>(
            std::make_shared<SecretServiceVault>(homeId()), kServicePatience);
        // A service chosen earlier is taken without the test, so its being away now does not
        // switch the home to the file.
        if (chosen == kSecretService || acceptsItems(*service)) {
            UserDefaults::setValue(kVaultKey, kSecretService);
            return service;
        }
        UserDefaults::setValue(kVaultKey, kFile);
    }
    return std::make_unique<FileVault>(Home::library() + "/Keychain.json");
}

// Held from the first vault access to the last, so that another thread cannot come between the
// read and the write of a store, nor between the loading and saving inside a FileVault.
std::mutex vaultMutex;

Vault &vault()
{
    static const std::unique_ptr<Vault> instance = openVault();
    return *instance;
}

Result<QString> itemKey(const QString &account, const QString &service)
{
    if (account.isEmpty() || service.isEmpty())
        return Failure{"A keychain item needs an account and a service"};
    // Encoding turns a slash in the service into %2F, so the first slash ends the service: a/b
    // with account c gives a%2Fb/c, while a with account b/c gives a/b/c.
    return QString::fromLatin1(QUrl::toPercentEncoding(service)) + '/' + account;
}

} // namespace

Result<QString> passwordForAccountService(const QString &account, const QString &service)
{
    const Result<QString> key = itemKey(account, service);
    if (!key)
        return key;
    const std::scoped_lock lock(vaultMutex);
    return vault().read(*key);
}

Status storePasswordForAccountService(const QString &account, const QString &password,
                                      const QString &service, ExistingItem existing)
{
    const Result<QString> key = itemKey(account, service);
    if (!key)
        return key.failure();
    // A null text is how a read reports a missing item, so it cannot serve as a password; an empty
    // one is let through.
    if (password.isNull())
        return Failure{"A keychain item needs a password"};

    const std::scoped_lock lock(vaultMutex);
    const Result<QString> stored = vault().read(*key);
    if (!stored)
        return stored.failure();
    // An equal password is not written again, and Keep leaves a different one as it is while still
    // reporting success.
    if (!stored->isNull() && (*stored == password || existing == ExistingItem::Keep))
        return success;
    return vault().write(*key, password);
}

Status deleteItemForAccountService(const QString &account, const QString &service)
{
    const Result<QString> key = itemKey(account, service);
    if (!key)
        return key.failure();
    const std::scoped_lock lock(vaultMutex);
    return vault().remove(*key);
}

} // namespace ql::KeychainStore
