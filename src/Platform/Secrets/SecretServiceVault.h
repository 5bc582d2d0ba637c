#pragma once

#include "Platform/Secrets/Vault.h"

namespace ql {

/// Secrets in the desktop's keyring. A call blocks for as long as the service takes, which may be
/// for ever while it asks the user to unlock it: use it through an ImpatientVault.
class SecretServiceVault : public Vault
{
public:
    /// Vaults with different ids share no items.
    explicit SecretServiceVault(QString id);

    Result<QString> read(const QString &key) override;
    Status write(const QString &key, const QString &secret) override;
    Status remove(const QString &key) override;

private:
    QString m_id;
};

} // namespace ql
