#pragma once

#include <QString>

namespace ql {

/// Lays a chapter out as paragraphs: each line that holds something is trimmed and stands between
/// a tab and a line feed. A text with nothing visible gives one empty paragraph.
QString trimmedStringForQuillane(QStringView text);

// Both layouts of a text hold its visible characters in the same order, so a place in one is a
// place in the other.

/// Where the character at `offset` of the text stands in its laid-out form. The first white space
/// after a paragraph gives its line feed; any other that the layout drops gives the next
/// paragraph's tab.
qsizetype trimmedIndexOfOffset(QStringView text, qsizetype offset);

/// Where a character of the laid-out form stands in the text: a paragraph's tab at its first
/// character, its line feed just after its last one.
qsizetype offsetOfTrimmedIndex(QStringView text, qsizetype index);

// A sentence ends with a run of ；。？！;.?! or line feeds, and the closing quotation marks and
// further such characters that follow it.

/// The whole text when no sentence ends in it; null when it is empty.
QString firstSentence(QStringView text);

/// What follows the last sentence that ends before the text does.
QString lastSentence(QStringView text);

} // namespace ql
