#pragma once

#include <QByteArray>
#include <QString>

namespace ql::server {

class Database;

/// The Ed25519 key with which the server signs the fix scripts that it serves. It is made once for
/// a data folder, and its public half is written to hotfix-public-key.txt there, as Base64, for
/// the client's setting "hotFixPublicKey".
class FixSigner
{
public:
    static constexpr QLatin1String publicKeyFile{"hotfix-public-key.txt"};

    /// Loads the key, or makes and stores it.
    FixSigner(Database &database, const QString &dataFolder);

    QByteArray publicKey() const { return m_publicKey; }

    /// The detached signature, 64 bytes.
    QByteArray sign(const QByteArray &script) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};

} // namespace ql::server
