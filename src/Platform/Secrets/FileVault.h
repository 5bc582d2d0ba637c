#pragma once

#include "Platform/Secrets/Vault.h"

class QJsonObject;

namespace ql {

/// Secrets in a JSON file that only its owner can read, for a machine without a Secret Service.
class FileVault : public Vault
{
public:
    explicit FileVault(QString path);

    Result<QString> read(const QString &key) override;
    Status write(const QString &key, const QString &secret) override;
    Status remove(const QString &key) override;

private:
    Result<QJsonObject> load() const;
    Status store(const QJsonObject &items) const;

    QString m_path;
};

} // namespace ql
