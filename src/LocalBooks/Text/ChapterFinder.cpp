#include "LocalBooks/Text/ChapterFinder.h"

#include <algorithm>
#include <optional>

namespace ql {

namespace {

constexpr qsizetype partSize = 10000;
constexpr qsizetype shortestBody = 20;
constexpr QStringView openingTitle = u"开始";

/// What may stand inside a title's number.
bool isBlank(QChar character)
{
    return character == u' ' || character == u'\u3000';
}

/// What may stand before a title on its line.
bool isIndent(QChar character)
{
    return isBlank(character) || character == u'\t';
}

bool belongsToNumber(QChar character)
{
    return isBlank(character) || character.isDigit()
           || QStringView(u"一二三四五六七八九十百千万零").contains(character);
}

bool isLineBreak(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'\n' && unit <= u'\r') || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

bool endsClause(QChar character)
{
    return QStringView(u"，。．？！；").contains(character);
}

/// Whether the words right after a mark run on into a clause, as where a hard-wrapped line begins
/// with "第二回了．" in the middle of a sentence. A title's name follows a blank, or has no stops.
bool runsIntoSentence(QStringView text, qsizetype afterMark)
{
    for (qsizetype index = afterMark; index < text.size(); ++index) {
        const QChar character = text[index];
        if (isIndent(character) || isLineBreak(character))
            return false;
        if (endsClause(character))
            return true;
    }
    return false;
}

/// Where the word for a chapter ends when the 第 at `mark` is followed by a number and that word.
std::optional<qsizetype> endOfTitleMark(QStringView text, qsizetype mark)
{
    const auto number = text.begin() + mark + 1;
    const auto word = std::find_if_not(number, text.end(), belongsToNumber);
    if (word == number || word == text.end() || !QStringView(u"章节回卷").contains(*word))
        return std::nullopt;
    return word - text.begin() + 1;
}

/// Where the title of the mark begins: at the start of its line, with the brackets and the indent
/// before the mark. None when anything else stands before it, as when a sentence mentions 第四回
/// in passing.
std::optional<qsizetype> titleStart(QStringView text, qsizetype mark)
{
    qsizetype start = mark;
    for (const char16_t bracket : {u'[', u'(', u'《'}) {
        if (start > 0 && text[start - 1] == bracket)
            --start;
    }
    while (start > 0 && isIndent(text[start - 1]))
        --start;
    if (start > 0 && !isLineBreak(text[start - 1]))
        return std::nullopt;
    return start;
}

/// Finds the lines that match `[\t　 ]*《?\(?\[?第[一二…零\d　 ]+(章|节|回|回合|章节|卷).*`, less
/// those whose words after the mark run into a stop before any blank. It works outwards from each
/// 第, since a regular expression would be quadratic on a long run of blanks.
QList<ChapterStart> findTitles(QStringView text)
{
    QList<ChapterStart> titles;
    for (qsizetype mark = text.indexOf(u'第'); mark >= 0; mark = text.indexOf(u'第', mark + 1)) {
        const std::optional<qsizetype> markEnd = endOfTitleMark(text, mark);
        if (!markEnd)
            continue;
        // Only a mark at the start of a line is read on, so no line is read twice.
        const std::optional<qsizetype> start = titleStart(text, mark);
        if (!start || runsIntoSentence(text, *markEnd))
            continue;
        const auto lineEnd = std::find_if(text.begin() + mark, text.end(), isLineBreak);
        titles.append({QStringView(text.begin() + *start, lineEnd).trimmed().toString(), *start});
        mark = lineEnd - text.begin();
    }
    return titles;
}

qint64 endOfChapter(QStringView text, const QList<ChapterStart> &chapters, qsizetype index)
{
    return index + 1 < chapters.size() ? chapters[index + 1].offset : text.size();
}

/// Appends the chapter, in equal parts if it is longer than one.
void appendInParts(QList<ChapterStart> &chapters, QStringView text, const ChapterStart &chapter,
                   qint64 end)
{
    const qint64 length = end - chapter.offset;
    const qint64 partCount = (length + partSize - 1) / partSize;
    if (partCount <= 1) {
        chapters.append(chapter);
        return;
    }

    // A title is the rest of a line, which can be most of the book, and every part repeats it.
    const QString title = chapter.title.left(partSize);
    const qint64 step = length / partCount;
    for (qint64 part = 0; part < partCount; ++part) {
        qint64 offset = chapter.offset + part * step + (part == partCount - 1 ? 1 : 0);
        if (text[offset].isLowSurrogate() && part > 0)
            --offset;
        chapters.append({title + '(' + QString::number(part + 1) + ')', offset});
    }
}

/// A short chapter lends its title and start to the next one. Of several in a row only the last
/// does; the others, like one at the end, stay behind as text of the chapter before them. A short
/// opening, such as an author's line, lends only its start: the first title keeps its name.
QList<ChapterStart> foldAndCut(QStringView text, const QList<ChapterStart> &titles, bool hasOpening)
{
    QList<ChapterStart> chapters;
    std::optional<ChapterStart> pending;
    bool pendingIsOpening = false;
    for (qsizetype index = 0; index < titles.size(); ++index) {
        const ChapterStart &chapter = titles[index];
        const qint64 end = endOfChapter(text, titles, index);
        if (end - chapter.offset < chapter.title.size() + shortestBody) {
            pending = chapter;
            pendingIsOpening = hasOpening && index == 0;
            continue;
        }
        ChapterStart merged = pending.value_or(chapter);
        if (pendingIsOpening)
            merged.title = chapter.title;
        appendInParts(chapters, text, merged, end);
        pending.reset();
        pendingIsOpening = false;
    }
    return chapters;
}

/// Folding can heap any amount of text on one chapter, and opening it would then take as long.
QList<ChapterStart> cutOvergrown(QStringView text, const QList<ChapterStart> &folded)
{
    QList<ChapterStart> chapters;
    for (qsizetype index = 0; index < folded.size(); ++index) {
        const qint64 end = endOfChapter(text, folded, index);
        if (end - folded[index].offset > 2 * partSize)
            appendInParts(chapters, text, folded[index], end);
        else
            chapters.append(folded[index]);
    }
    return chapters;
}

} // namespace

bool isOneChapterText(qint64 length)
{
    return length <= partSize;
}

QList<ChapterStart> findChapters(QStringView text)
{
    const ChapterStart opening{openingTitle.toString(), 0};
    if (isOneChapterText(text.size()))
        return {opening};

    QList<ChapterStart> titles = findTitles(text);
    const bool hasOpening = titles.isEmpty() || titles.first().offset != 0;
    if (hasOpening)
        titles.prepend(opening);

    QList<ChapterStart> chapters = foldAndCut(text, titles, hasOpening);
    if (chapters.isEmpty())
        appendInParts(chapters, text, opening, text.size());
    chapters.first().offset = 0;
    return cutOvergrown(text, chapters);
}

} // namespace ql
