/*
 * Turns the configured key and the contents of a signature file into raw bytes of the exact length
 * that libsodium expects, and checks a detached signature over a script with them. Bad input gives
 * no value, or false.
 */
#include "Network/HotFix/ScriptSignature.h"

#include "Foundation/Config/Config.h"

#include <sodium.h>

namespace ql::ScriptSignature {

namespace {

bool sodiumIsReady()
{
    // A static local is initialised once, even when several threads call. sodium_init() gives 1
    // when the library was set up already, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<QByteArray> fromBase64(const QByteArray &text, qsizetype size)
{
    // Strict decoding stops at a line break, so the one that often ends a text file is trimmed
    // first.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

std::optional<QByteArray> configuredPublicKey()
{
    const QString text = Config::text("hotFixPublicKey").trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return fromBase64(text.toLatin1(), crypto_sign_PUBLICKEYBYTES);
}

std::optional<QByteArray> signatureFromFile(const QByteArray &contents)
{
    // The length tells the two forms apart: 64 bytes are the raw signature, while its padded
    // Base64 text has 88 characters.
    if (contents.size() == crypto_sign_BYTES)
        return contents;
    return fromBase64(contents, crypto_sign_BYTES);
}

bool verify(const QByteArray &script, const QByteArray &signature, const QByteArray &publicKey)
{
    if (!sodiumIsReady() || signature.size() != crypto_sign_BYTES
        || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(script.constData()), size_t(script.size()),
               reinterpret_cast<const unsigned char *>(publicKey.constData()))
           == 0;
}

} // namespace ql::ScriptSignature
