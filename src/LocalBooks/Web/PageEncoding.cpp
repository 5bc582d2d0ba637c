#include "LocalBooks/Web/PageEncoding.h"

#include "Foundation/Text/TextDecoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace ql {

namespace {

constexpr qsizetype declarationSearch = 1024;

/// A text has at most one character in this many that cannot be read or is a control character.
constexpr qsizetype unreadableShare = 50;

QStringDecoder decoderFor(const QByteArray &bytes, const QByteArray &charset)
{
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked);
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringConverter::Latin1);
}

bool isControl(QChar character)
{
    const char16_t code = character.unicode();
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r' && code != '\f')
           || code == QChar::ReplacementCharacter;
}

bool hasMarkup(const QString &text)
{
    static const QRegularExpression tag(
        R"(<(!--|!doctype|/?(html|head|body|title|meta|link|style|script|p|div|span|br|hr|h[1-6]|)"
        R"(a|b|i|u|em|strong|font|center|pre|tt|code|sub|sup|img|table|tr|td|th|ul|ol|li|dl|dt|)"
        R"(dd|blockquote|object|frameset|frame|iframe)[\s/>]))",
        QRegularExpression::CaseInsensitiveOption);
    return tag.match(text).hasMatch();
}

/// A text book's guess for bytes of no declared encoding.
QByteArray guessedCharset(const QByteArray &bytes)
{
    return converUTF8String(bytes).isNull() ? "gb18030" : "utf-8";
}

/// The encoding that the page declares, where it is one that can be read. As in a browser, a page
/// that can declare itself in ASCII is not in UTF-16 or UTF-32, whatever it says.
QByteArray declaredCharset(const QByteArray &bytes)
{
    const QByteArray declared = pageCharset({}, bytes).toLower();
    if (declared.isEmpty() || !QStringDecoder(declared.constData()).isValid())
        return {};
    const bool isWide = declared.startsWith("utf-16") || declared.startsWith("utf-32")
                        || declared.startsWith("ucs-") || declared == "unicode";
    return isWide ? "utf-8" : declared;
}

} // namespace

QByteArray charsetIfUndeclared(const QString &mimeType, const QByteArray &bytes)
{
    const QByteArray head = bytes.left(declarationSearch);
    if (!mimeType.startsWith("text/") || head.contains("charset") || head.contains("encoding="))
        return {};
    return ";charset=" + guessedCharset(bytes);
}

EncodedPage encodedPage(const QByteArray &bytes, const QByteArray &fallback)
{
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes)) {
        // The decoder drops the mark.
        QStringDecoder decoder(*marked);
        return {QString(decoder.decode(bytes)).toUtf8(), "utf-8"};
    }
    if (QByteArray declared = declaredCharset(bytes); !declared.isEmpty())
        return {bytes, std::move(declared)};
    return {bytes, fallback.isEmpty() ? guessedCharset(bytes) : fallback};
}

QByteArray pageCharset(const QByteArray &mimeType, const QByteArray &bytes)
{
    static const QRegularExpression declaration(R"((charset|encoding)\s*=\s*["']?([\w.:-]+))",
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray &source : {mimeType, bytes.left(declarationSearch)}) {
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(source));
        if (match.hasMatch())
            return match.captured(2).toLatin1();
    }
    return {};
}

bool isWebPage(const QByteArray &bytes, const QByteArray &charset)
{
    QStringDecoder decoder = decoderFor(bytes, charset);
    const QString text = decoder.decode(bytes);
    const auto unreadable = std::ranges::count_if(text, isControl);
    return unreadable * unreadableShare <= text.size() && hasMarkup(text);
}

} // namespace ql
