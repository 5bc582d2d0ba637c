#pragma once

#include <QByteArray>
#include <QString>

class QFont;

namespace ql {

/// Escapes a value for a query: only ASCII letters, digits, "-", "_" and "." stay as they are.
QString encodedURLParameterString(const QString &text);

/// The same, but "+" stays too.
QString encodedURLStringWithoutAdd(const QString &text);

/// 32 lower-case hexadecimal digits. A text is digested as UTF-8, up to its first U+0000.
QString md5(const QString &text);
QString md5(const QByteArray &data);

/// Without the white space and line breaks at both ends, the ideographic space among them.
inline QString trim(const QString &text)
{
    return text.trimmed();
}

inline bool coContainsString(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.contains(part);
}

/// The whole number that the text begins with, after any white space; 0 when there is none.
qint64 integerValue(QStringView text);

/// The first match; null when there is none or it is empty.
QString subStringWithRegularExpression(const QString &text, const QString &pattern);

/// Skips characters outside the Base64 alphabet. Null when that leaves no data, or no UTF-8.
QString textFromBase64String(const QString &base64);

/// Standard Base64 of the first `length` bytes.
QString base64StringFromData(const QByteArray &data, qsizetype length);

/// The height that so many lines of text take.
qreal heightForLinesWithFont(int lines, const QFont &font);
qreal heightForLinesWithFontSize(int lines, int pixelSize);

} // namespace ql
