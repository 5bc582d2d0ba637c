#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

/// What to add to a book page's MIME type when the page declares no encoding of its own, since a
/// browser then reads it as Latin-1 and garbles Chinese: ";charset=utf-8" where the bytes allow it,
/// else ";charset=gb18030", as for a text book. Empty for anything but text.
QByteArray charsetIfUndeclared(const QString &mimeType, const QByteArray &bytes);

/// A book's page as it is given to the browser, with the encoding that its bytes are in.
struct EncodedPage
{
    /// Without a byte-order mark, and in an encoding in which markup is written in ASCII.
    QByteArray bytes;
    QByteArray charset;
};

/// Settles a page's encoding as a browser would if no server named one: the page's byte-order mark
/// decides, else the encoding that it declares near its start, else `fallback`, the book's own
/// (empty for none), else UTF-8 where the bytes allow it and GB 18030 otherwise. A page marked as
/// UTF-16 or UTF-32 comes back in UTF-8.
EncodedPage encodedPage(const QByteArray &bytes, const QByteArray &fallback);

/// The encoding that the MIME type names, else the one that the page declares near its start;
/// empty when neither names one.
QByteArray pageCharset(const QByteArray &mimeType, const QByteArray &bytes);

/// Whether the bytes can be a web page: text in the encoding (a byte-order mark overrules it),
/// with hardly a character that no text holds, and with markup. A damaged file gives pages of
/// random bytes or of zeros, which a browser shows as garbage or as nothing.
bool isWebPage(const QByteArray &bytes, const QByteArray &charset);

} // namespace ql
