#pragma once

#include <QByteArrayView>
#include <QString>

// Text from bytes whose encoding nobody has declared. No result begins with a byte-order mark.

namespace ql {

/// The best reading of the bytes; it never fails. A byte-order mark settles the encoding. Without
/// one they are UTF-8, else GB 18030; if both meet errors the one with fewer is taken, with U+FFFD
/// for each.
QString decodeText(QByteArrayView bytes);

/// decodeText(), or null when the bytes are text in none of its encodings: when more than one
/// character in a hundred is one that no text holds, U+FFFD for bytes that the encoding cannot
/// read or a control character other than a tab or a break. Bytes that come from outside and
/// must be text, where a stray bad byte may pass but noise must not.
QString decodeTextStrictly(QByteArrayView bytes);

/// decodeText() of the file's content; null when the file cannot be read.
QString stringFromFile(const QString &path);

// These four are strict: bytes that the encoding cannot read give a null text.
QString converUTF8String(QByteArrayView bytes);
QString converGBKString(QByteArrayView bytes);
/// UTF-16, little-endian unless a byte-order mark says otherwise.
QString converUnicodeString(QByteArrayView bytes);
/// UTF-8, else GB 18030.
QString stringFromData(QByteArrayView bytes);

/// As stringFromData(), but failure gives an empty text.
QString converUTF8OrGBKString(QByteArrayView bytes);

inline QString converUTF8OrGBKStringOrUnicodeString(QByteArrayView bytes)
{
    return decodeText(bytes);
}

inline QString stringFromFileForQuillane(const QString &path)
{
    return stringFromFile(path);
}

} // namespace ql
