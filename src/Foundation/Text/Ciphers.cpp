#include "Foundation/Text/Ciphers.h"

#include "Foundation/Text/TextDecoding.h"

#include <openssl/evp.h>

#include <memory>

namespace ql {

namespace {

constexpr qsizetype kAesBlockSize = 16;
constexpr auto kAddressSafeBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

enum class Direction { Decrypt = 0, Encrypt = 1 };

uchar *bytesOf(QByteArray &data)
{
    return reinterpret_cast<uchar *>(data.data());
}

std::optional<QByteArray> runAes(QByteArray input, const QString &keyText, Direction direction)
{
    QByteArray key = keyText.toUtf8().leftJustified(kAesBlockSize, '\0', true);
    QByteArray output(input.size() + kAesBlockSize, '\0');
    int bodySize = 0;
    int tailSize = 0;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const bool isDone = context
                        && EVP_CipherInit(context.get(), EVP_aes_128_ecb(), bytesOf(key), nullptr,
                                          static_cast<int>(direction))
                        && EVP_CipherUpdate(context.get(), bytesOf(output), &bodySize,
                                            bytesOf(input), static_cast<int>(input.size()))
                        && EVP_CipherFinal(context.get(), bytesOf(output) + bodySize, &tailSize);
    if (!isDone)
        return std::nullopt;
    return output.first(bodySize + tailSize);
}

/// Its own inverse.
QByteArray scrambled(QByteArray data)
{
    uchar mask = 0x5A;
    for (char &byte : data)
        byte ^= static_cast<char>(mask += 0x3D);
    return data;
}

} // namespace

std::optional<QByteArray> AES256EncryptWithKey(const QByteArray &data, const QString &key)
{
    return runAes(data, key, Direction::Encrypt);
}

std::optional<QByteArray> AES256DecryptWithKey(const QByteArray &data, const QString &key)
{
    return runAes(data, key, Direction::Decrypt);
}

QString SecurityUtils::encode(const QString &text)
{
    return QString::fromLatin1(scrambled(text.toUtf8()).toBase64());
}

QString SecurityUtils::decode(const QString &text)
{
    return converUTF8String(scrambled(QByteArray::fromBase64(text.toLatin1())));
}

QString SecurityUtils::httpEncode3(const QString &text)
{
    return QString::fromLatin1(scrambled(text.toUtf8()).toBase64(kAddressSafeBase64));
}

QString SecurityUtils::httpDecode3(const QString &text)
{
    return converUTF8String(scrambled(QByteArray::fromBase64(text.toLatin1(), kAddressSafeBase64)));
}

} // namespace ql
