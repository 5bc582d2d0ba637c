#include "LocalServer/Storage/Secrets.h"

#include <QStringList>

#include <sodium.h>

namespace ql::server {

namespace {

// A client signs in again at every launch, so the cost is the least that is still recommended.
constexpr unsigned hashPasses = 2;
constexpr size_t hashMemory = 19 << 20;

constexpr int digestBytes = 16;

void prepareSodium()
{
    if (sodium_init() < 0)
        qFatal("The system offers no source of random numbers");
}

const unsigned char *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

} // namespace

QString hashPassword(const QString &password)
{
    prepareSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, bytes.constData(), size_t(bytes.size()), hashPasses, hashMemory))
        return {};
    return QString::fromLatin1(hash);
}

bool matchesPassword(const QString &hash, const QString &password)
{
    prepareSodium();
    const QByteArray bytes = password.toUtf8();
    return !hash.isEmpty()
           && crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(),
                                       size_t(bytes.size()))
                  == 0;
}

QString randomHex(int bytes)
{
    prepareSodium();
    QByteArray random(bytes, '\0');
    randombytes_buf(random.data(), size_t(bytes));
    return random.toHex();
}

QString Signer::newKey()
{
    return randomHex(crypto_generichash_KEYBYTES);
}

Signer::Signer(const QString &key)
    : m_key(QByteArray::fromHex(key.toLatin1()))
{
    prepareSodium();
}

QString Signer::digest(const QString &purpose, const QString &text) const
{
    const QByteArray message = QString(purpose + '\n' + text).toUtf8();
    QByteArray hash(digestBytes, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), digestBytes,
                       bytesOf(message), size_t(message.size()), bytesOf(m_key),
                       size_t(m_key.size()));
    return hash.toHex();
}

QString Signer::seal(const QString &purpose, const QString &text, const QDateTime &expiry) const
{
    const QString content =
        QString(text.toUtf8().toHex()) + '.' + QString::number(expiry.toSecsSinceEpoch());
    return content + '.' + digest(purpose, content);
}

std::optional<QString> Signer::open(const QString &purpose, const QString &sealed,
                                    const QDateTime &now) const
{
    const QStringList pieces = sealed.split('.');
    if (pieces.size() != 3)
        return std::nullopt;
    const QString signature = digest(purpose, pieces[0] + '.' + pieces[1]);
    if (!equalInConstantTime(signature.toUtf8(), pieces[2].toUtf8())
        || pieces[1].toLongLong() <= now.toSecsSinceEpoch()) {
        return std::nullopt;
    }
    return QString::fromUtf8(QByteArray::fromHex(pieces[0].toLatin1()));
}

} // namespace ql::server
