#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

/// What to add to a book page's MIME type when the page declares no encoding of its own, since a
/// browser then reads it as Latin-1 and garbles Chinese: ";charset=utf-8" where the bytes allow it,
/// else ";charset=gb18030", as for a text book. Empty for anything but text.
QByteArray charsetIfUndeclared(const QString &mimeType, const QByteArray &bytes);

/// The encoding that the MIME type names, else the one that the page declares near its start;
/// empty when neither names one.
QByteArray pageCharset(const QByteArray &mimeType, const QByteArray &bytes);

/// Whether the bytes can be a web page: text in the encoding (a byte-order mark overrules it),
/// with hardly a character that no text holds, and with markup. A damaged file gives pages of
/// random bytes or of zeros, which a browser shows as garbage or as nothing.
bool isWebPage(const QByteArray &bytes, const QByteArray &charset);

} // namespace ql
