#include "Foundation/Text/Strings.h"

#include "Foundation/Text/TextDecoding.h"

#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <cstdlib>

namespace ql {

namespace {

QString percentEncoded(const QString &text, const QByteArray &spared)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(spared, "~"));
}

} // namespace

QString encodedURLParameterString(const QString &text)
{
    return percentEncoded(text, {});
}

QString encodedURLStringWithoutAdd(const QString &text)
{
    return percentEncoded(text, "+");
}

QString md5(const QString &text)
{
    return md5(text.left(text.indexOf(QChar::Null)).toUtf8());
}

QString md5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

qint64 integerValue(QStringView text)
{
    return std::strtoll(text.trimmed().toLatin1().constData(), nullptr, 10);
}

QString subStringWithRegularExpression(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    const QString match = expression.match(text).captured();
    return match.isEmpty() ? QString() : match;
}

QString textFromBase64String(const QString &base64)
{
    const QByteArray data = QByteArray::fromBase64(base64.toLatin1());
    return data.isEmpty() ? QString() : converUTF8String(data);
}

QString base64StringFromData(const QByteArray &data, qsizetype length)
{
    return QString::fromLatin1(data.left(length).toBase64());
}

qreal heightForLinesWithFont(int lines, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return lines > 0 ? metrics.height() + (lines - 1) * metrics.lineSpacing() : 0;
}

qreal heightForLinesWithFontSize(int lines, int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return heightForLinesWithFont(lines, font);
}

} // namespace ql
