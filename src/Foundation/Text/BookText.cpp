#include "Foundation/Text/BookText.h"

#include <algorithm>
#include <optional>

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

/// Calls `visit` with each paragraph that holds something, trimmed, in text order.
template<typename Visit>
void forEachParagraph(QStringView text, Visit visit)
{
    for (auto start = text.begin(); start != text.end();) {
        const auto end = std::find_if(start, text.end(), isLineBreak);
        if (const QStringView paragraph = QStringView(start, end).trimmed(); !paragraph.isEmpty())
            visit(paragraph);
        start = std::find_if_not(end, text.end(), isLineBreak);
    }
}

} // namespace

QString trimmedStringForQuillane(QStringView text)
{
    QString result;
    result.reserve(text.size() + 2);
    forEachParagraph(
        text, [&](QStringView paragraph) { result.append(u'\t').append(paragraph).append(u'\n'); });
    return result.isEmpty() ? QString("\t\n") : result;
}

qsizetype trimmedIndexOfOffset(QStringView text, qsizetype offset)
{
    qsizetype shown = 0;
    bool isFound = false;
    forEachParagraph(text, [&](QStringView paragraph) {
        const qsizetype begin = paragraph.begin() - text.begin();
        if (isFound || offset < begin) {
            isFound = true;
            return;
        }
        const qsizetype inside = std::min(offset - begin, paragraph.size());
        if (offset < begin + paragraph.size() + 1) {
            isFound = true;
            shown += 1 + inside;
            return;
        }
        shown += paragraph.size() + 2;
    });
    return shown;
}

qsizetype offsetOfTrimmedIndex(QStringView text, qsizetype index)
{
    qsizetype shown = 0;
    std::optional<qsizetype> offset;
    forEachParagraph(text, [&](QStringView paragraph) {
        const qsizetype begin = paragraph.begin() - text.begin();
        if (!offset && index < shown + paragraph.size() + 2)
            offset = begin + std::clamp<qsizetype>(index - shown - 1, 0, paragraph.size());
        shown += paragraph.size() + 2;
    });
    return offset.value_or(text.size());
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
