#include "LocalServer/Config/FixSigning.h"

#include "LocalServer/Storage/Database.h"

#include <QFile>

#include <sodium.h>

namespace ql::server {

namespace {

QByteArray storedSeed(Database &database)
{
    QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
    randombytes_buf(seed.data(), size_t(seed.size()));
    database.execute("INSERT OR IGNORE INTO settings VALUES ('fix_signing_seed', ?)",
                     {QString::fromLatin1(seed.toBase64())});
    const QJsonObject row =
        database.selectOne("SELECT value FROM settings WHERE name = 'fix_signing_seed'");
    return QByteArray::fromBase64(row["value"].toString().toLatin1());
}

void publish(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == text)
        return;
    file.close();
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text + '\n');
}

} // namespace

FixSigner::FixSigner(Database &database, const QString &dataFolder)
{
    if (sodium_init() < 0)
        return;
    const QByteArray seed = storedSeed(database);
    if (seed.size() != crypto_sign_SEEDBYTES)
        return;
    m_publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    m_secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(m_publicKey.data()),
                             reinterpret_cast<unsigned char *>(m_secretKey.data()),
                             reinterpret_cast<const unsigned char *>(seed.constData()));
    publish(dataFolder + '/' + publicKeyFile, m_publicKey.toBase64());
}

QByteArray FixSigner::sign(const QByteArray &script) const
{
    if (m_secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(script.constData()),
                         size_t(script.size()),
                         reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
    return signature;
}

} // namespace ql::server
