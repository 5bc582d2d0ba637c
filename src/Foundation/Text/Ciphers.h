#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ql {

// Despite the names this is AES-128, in ECB mode with PKCS#7 padding: the key is the first 16
// bytes of the text's UTF-8, filled with zeros. It is for peers that speak it and protects little.
std::optional<QByteArray> AES256EncryptWithKey(const QByteArray &data, const QString &key);
std::optional<QByteArray> AES256DecryptWithKey(const QByteArray &data, const QString &key);

/// Makes a text unreadable at a glance, and readable again. It keeps no secret.
namespace SecurityUtils {

QString encode(const QString &text);
QString decode(const QString &text);

/// The same in characters that an address can carry unescaped.
QString httpEncode3(const QString &text);
QString httpDecode3(const QString &text);

} // namespace SecurityUtils

} // namespace ql
