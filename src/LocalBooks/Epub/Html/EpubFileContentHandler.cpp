/*
 * Rewrites the white space of an imported chapter and keeps its lists of positions in step. One
 * pass replaces the runs that hold a line break and records each as an edit; the positions, which
 * still count in the old text, are then moved through that record. The plain form is taken from
 * the styled one, so both have the same characters.
 */
#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"

#include "LocalBooks/Epub/Html/HtmlImport.h"

#include <algorithm>
#include <vector>

namespace ql::EpubFileContentHandler {

namespace {

/// A run of white space that was replaced: where it stood, and where its replacement stands.
struct Edit
{
    // Counts in the old text, while `after` counts in the new one. Edits are stored in text order
    // and do not overlap, as the search in moved() requires.
    TextRange before;
    TextRange after;
};

using Edits = std::vector<Edit>;

bool isLineBreak(QChar c)
{
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

/// A paragraph break becomes a line feed and the tab that indents the next paragraph. Before a
/// picture there is no indent, and before a paragraph that the book centres a blank one.
Edits normaliseParagraphBreaks(QString &text, const QList<qsizetype> &centredParagraphs)
{
    const auto isSpace = [](QChar c) { return c.isSpace(); };
    const QChar *const end = text.cend();
    QString result;
    Edits edits;
    for (const QChar *position = text.cbegin(); position != end;) {
        const QChar *runStart = std::find_if(position, end, isSpace);
        const QChar *runEnd = std::find_if_not(runStart, end, isSpace);
        if (std::any_of(runStart, runEnd, isLineBreak)) {
            const bool beforeImage = runEnd != end && *runEnd == ImportedText::pictureMarker;
            // The binary search needs the paragraph starts in ascending order and still in the
            // positions of the old text.
            const bool beforeCentred =
                std::ranges::binary_search(centredParagraphs, runEnd - text.cbegin());
            const QString replacement = beforeImage     ? QString(u'\n')
                                        : beforeCentred ? QString(u'\n') + ImportedText::blankIndent
                                                        : QStringLiteral("\n\t");
            result += QStringView(position, runStart);
            edits.push_back({{runStart - text.cbegin(), runEnd - runStart},
                             {result.size(), replacement.size()}});
            result += replacement;
        } else {
            // White space without a line break is kept as it is.
            result += QStringView(position, runEnd);
        }
        position = runEnd;
    }
    text = result;
    return edits;
}

/// A position inside a replaced run goes to the start of the replacement.
qsizetype moved(qsizetype position, const Edits &edits)
{
    const auto next = std::ranges::partition_point(
        edits, [&](const Edit &edit) { return edit.before.location <= position; });
    if (next == edits.begin())
        return position;
    const Edit &edit = *std::prev(next);
    // When "ab\ncd" becomes "ab\n\tcd", the "c" at 3 goes to 3 - 3 + 4 = 4, and the line feed
    // stays at 2.
    return edit.before.contains(position) ? edit.after.location
                                          : position - edit.before.end() + edit.after.end();
}

TextRange moved(TextRange range, const Edits &edits)
{
    // A range that stops at a break has its exclusive end on the start of the replacement, so it
    // takes in neither the line feed nor the indent.
    return TextRange::between(moved(range.location, edits), moved(range.end(), edits));
}

} // namespace

ImportedText attFromHtmlString(const QString &html, const EpubLocation &folder)
{
    ImportedText imported = importHtml(html, folder);
    trimAttIsForPureText(imported);
    return imported;
}

QString pureTextFromHtmlString(const QString &html, const EpubLocation &folder)
{
    return attFromHtmlString(html, folder).text;
}

void trimAttIsForPureText(ImportedText &imported)
{
    const Edits edits = normaliseParagraphBreaks(imported.text, imported.centredParagraphs);
    for (qsizetype &start : imported.centredParagraphs)
        start = moved(start, edits);
    // Must follow the normalising, which recognises pictures by their markers. One character
    // replaces one, so the edits still hold.
    imported.text.replace(ImportedText::pictureMarker, ' ');
    for (ImportedText::Enlargement &enlargement : imported.enlargements)
        enlargement.range = moved(enlargement.range, edits);
    for (ImportedText::Link &link : imported.links)
        link.range = moved(link.range, edits);
    for (ImportedText::Picture &picture : imported.pictures)
        picture.location = moved(picture.location, edits);
}

} // namespace ql::EpubFileContentHandler
