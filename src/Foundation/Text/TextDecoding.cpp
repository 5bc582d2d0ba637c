/*
 * Turns bytes of undeclared encoding into text. Each decoding passes through read(), which returns
 * the text together with whether errors were met. The lenient functions keep a flawed text with
 * its U+FFFD marks, while the strict ones replace it with a null text. Null therefore means
 * failure and empty does not, a difference that stringFromData() needs for its fallback.
 */
#include "Foundation/Text/TextDecoding.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace ql {

namespace {

constexpr char kUtf8[] = "UTF-8";
constexpr char kGb18030[] = "GB18030";

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView kLittleEndianMark("\xFF\xFE");
constexpr QByteArrayView kBigEndianMark("\xFE\xFF");

struct Reading
{
    QString text;
    bool hasErrors = false;

    QString ifFlawless() const { return hasErrors ? QString() : text; }
    qsizetype errorCount() const { return text.count(QChar::ReplacementCharacter); }
};

Reading read(QByteArrayView bytes, const char *encoding)
{
    // Empty input gives a text that is empty but not null, so that ifFlawless() does not make it
    // look like a failure.
    if (bytes.isEmpty())
        return {""};

    // Only a stateless decoder counts a cut-off last character as an error.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return {std::move(text), decoder.hasError()};
}

/// Qt's decoder lets half a surrogate pair through.
bool replaceLoneSurrogates(QString &text)
{
    if (text.isValidUtf16())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair such as D83D DE00 is stepped over whole; a half without its partner, also at the
        // very end, becomes U+FFFD.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return true;
}

Reading readUtf16(QByteArrayView bytes)
{
    const qsizetype strayBytes = bytes.size() % 2;
    Reading reading =
        read(bytes.chopped(strayBytes), bytes.startsWith(kBigEndianMark) ? "UTF-16BE" : "UTF-16LE");
    // The replacement must stand first, since || would skip it once a stray byte was found. The
    // bytes FF FE 41 00 42 leave one stray byte and give "A" followed by U+FFFD.
    reading.hasErrors = replaceLoneSurrogates(reading.text) || strayBytes > 0;
    if (strayBytes > 0)
        reading.text += QChar::ReplacementCharacter;
    return reading;
}

bool isUnreadable(QChar character)
{
    switch (character.unicode()) {
    case QChar::ReplacementCharacter:
        return true;
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
        return false;
    default:
        return character.category() == QChar::Other_Control;
    }
}

/// One in a hundred, and at least one, so that a cut-off last character passes in a short text.
bool isMostlyReadable(QStringView text)
{
    const auto unreadable = std::ranges::count_if(text, isUnreadable);
    // The division rounds down: 250 characters may hold 2 unreadable ones, 199 only 1.
    return unreadable <= std::max<qsizetype>(1, text.size() / 100);
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith(kLittleEndianMark) || bytes.startsWith(kBigEndianMark))
        return readUtf16(bytes).text;

    // The check ends at the first bad byte, where decoding would go through the whole book.
    if (bytes.startsWith(kUtf8Mark) || bytes.isValidUtf8())
        return read(bytes, kUtf8).text;

    // The bytes C4 E3 are no valid UTF-8 and get here, where they make one character, U+4F60.
    const Reading gb18030 = read(bytes, kGb18030);
    if (!gb18030.hasErrors)
        return gb18030.text;
    const Reading utf8 = read(bytes, kUtf8);
    // On a tie UTF-8 wins.
    return gb18030.errorCount() < utf8.errorCount() ? gb18030.text : utf8.text;
}

QString decodeTextStrictly(QByteArrayView bytes)
{
    QString text = decodeText(bytes);
    return isMostlyReadable(text) ? text : QString();
}

QString stringFromFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QFile::ReadOnly))
        return {};
    return decodeText(file.readAll());
}

QString converUTF8String(QByteArrayView bytes)
{
    return read(bytes, kUtf8).ifFlawless();
}

QString converGBKString(QByteArrayView bytes)
{
    // GB 18030 extends GBK, so GBK text reads the same.
    return read(bytes, kGb18030).ifFlawless();
}

QString converUnicodeString(QByteArrayView bytes)
{
    return readUtf16(bytes).ifFlawless();
}

QString stringFromData(QByteArrayView bytes)
{
    const QString utf8 = converUTF8String(bytes);
    // UTF-8 has to be tried first: the six UTF-8 bytes of two Chinese characters can also pass as
    // three GBK pairs without an error.
    return utf8.isNull() ? converGBKString(bytes) : utf8;
}

QString converUTF8OrGBKString(QByteArrayView bytes)
{
    const QString text = stringFromData(bytes);
    return text.isNull() ? QString("") : text;
}

} // namespace ql
