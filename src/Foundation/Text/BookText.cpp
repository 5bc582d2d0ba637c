#include "Foundation/Text/BookText.h"

#include <algorithm>

namespace ql {

namespace {

bool isLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'\n' && unit <= u'\r') || unit == 0x85 || unit == QChar::LineSeparator
           || unit == QChar::ParagraphSeparator;
}

bool isTerminator(QChar character)
{
    return QStringView(u"；。？！;.?!\n").contains(character);
}

qsizetype firstSentenceLength(QStringView text)
{
    auto position = std::find_if(text.begin(), text.end(), isTerminator);
    position = std::find_if_not(position, text.end(), isTerminator);
    position = std::find_if_not(position, text.end(), [](QChar next) { return next == u'”'; });
    position = std::find_if_not(position, text.end(), isTerminator);
    return position - text.begin();
}

} // namespace

QString trimmedStringForQuillane(QStringView text)
{
    QString result;
    result.reserve(text.size() + 2);
    for (auto start = text.begin(); start != text.end();) {
        const auto end = std::find_if(start, text.end(), isLineBreak);
        if (const QStringView paragraph = QStringView(start, end).trimmed(); !paragraph.isEmpty())
            result.append(u'\t').append(paragraph).append(u'\n');
        start = std::find_if_not(end, text.end(), isLineBreak);
    }
    return result.isEmpty() ? QString("\t\n") : result;
}

QString firstSentence(QStringView text)
{
    return text.isEmpty() ? QString() : text.first(firstSentenceLength(text)).toString();
}

QString lastSentence(QStringView text)
{
    for (;;) {
        const qsizetype length = firstSentenceLength(text);
        if (length == text.size())
            return text.toString();
        text = text.sliced(length);
    }
}

} // namespace ql
