#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

/// What to add to a book page's MIME type when the page declares no encoding of its own, since a
/// browser then reads it as Latin-1 and garbles Chinese: ";charset=utf-8" where the bytes allow it,
/// else ";charset=gb18030", as for a text book. Empty for anything but text.
QByteArray charsetIfUndeclared(const QString &mimeType, const QByteArray &bytes);

} // namespace ql
