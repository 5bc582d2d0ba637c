#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ql::server {

/// A salted Argon2id hash; empty when there is no memory to make one.
QString hashPassword(const QString &password);
bool matchesPassword(const QString &hash, const QString &password);

QString randomHex(int bytes);

/// Makes and checks the values that only this server can have made: tokens, chapter keys and
/// download addresses. A value made for one purpose is worthless for another.
class Signer
{
public:
    static QString newKey();
    explicit Signer(const QString &key);

    /// 32 hexadecimal digits, always the same for the same purpose and text.
    QString digest(const QString &purpose, const QString &text) const;

    /// The text with its expiry and a signature, safe to put into an address. It is not hidden.
    QString seal(const QString &purpose, const QString &text, const QDateTime &expiry) const;

    /// The text of a sealed value, unless that is forged or has expired.
    std::optional<QString> open(const QString &purpose, const QString &sealed,
                                const QDateTime &now) const;

private:
    QByteArray m_key;
};

} // namespace ql::server
