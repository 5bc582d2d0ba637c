/*
 * Shows a search row as rich text: matchedRun() finds which part of a suggestion the typed key
 * matches, and the row wraps that part in a coloured span. All text from outside is escaped, so
 * the span is the only markup.
 */
#include "WebStore/Search/SearchResultCell.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"

namespace ql {

namespace {

constexpr int rowInset = 20;
constexpr QColor matchColor(0xF5, 0x68, 0x1C);
constexpr QColor rowColor(0x66, 0x66, 0x66);

/// Only characters of three bytes in UTF-8, the common Chinese ones among them, are coloured.
bool isThreeByteCharacter(QChar character)
{
    return character.unicode() >= 0x800 && !character.isSurrogate();
}

} // namespace

SearchResultCell::SearchResultCell()
{
    // The match is coloured, which the application's own label does not draw.
    setFont(Look::font(15));
    setTextFormat(Qt::RichText);
    setStyleSheet(QString("color: %1").arg(rowColor.name()));
    setFixedHeight(rowHeight);
    setContentsMargins(rowInset, 0, rowInset, 0);
}

// Follows the key while each character directly continues the run. For item "新斗破" and key "斗破" the
// first is found at 1 and the second at 2, giving {1, 2}. A key that starts with a Latin letter
// gives {0, 0}.
std::pair<qsizetype, qsizetype> SearchResultCell::matchedRun(const QString &item,
                                                             const QString &key)
{
    qsizetype start = 0;
    qsizetype matched = 0;
    qsizetype taken = 0;
    bool isFirst = true;
    for (const QChar character : key) {
        if (!isThreeByteCharacter(character))
            break;
        ++taken;
        const qsizetype found = item.indexOf(character, start + matched);
        if (found >= 0) {
            if (isFirst) {
                start = found;
                isFirst = false;
                ++matched;
            } else if (found == start + taken - 1) {
                ++matched;
            }
        }
        // A miss ends the walk but keeps the run so far: key "斗气" still colours one character of
        // "斗破".
        if (matched != taken)
            break;
    }
    if (start + matched > item.size())
        matched = 0;
    return {start, matched};
}

void SearchResultCell::fillItem(const QString &text)
{
    setText(localized(text).toHtmlEscaped());
}

void SearchResultCell::searchListItemWithSearchString(const QString &item, const QString &key)
{
    // The run is measured on the item but cut from the converted text, so the conversion has to
    // keep each character's position.
    const auto [start, length] = matchedRun(item, key);
    const QString shown = localized(item);
    setText(shown.first(start).toHtmlEscaped()
            + QString("<span style=\"color:%1\">%2</span>")
                  .arg(matchColor.name(), shown.sliced(start, length).toHtmlEscaped())
            + shown.sliced(start + length).toHtmlEscaped());
}

} // namespace ql
