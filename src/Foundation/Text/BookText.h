#pragma once

#include <QString>

namespace ql {

/// Lays a chapter out as paragraphs: each line that holds something is trimmed and stands between
/// a tab and a line feed. A text with nothing visible gives one empty paragraph.
QString trimmedStringForQuillane(QStringView text);

// A sentence ends with a run of ；。？！;.?! or line feeds, and the closing quotation marks and
// further such characters that follow it.

/// The whole text when no sentence ends in it; null when it is empty.
QString firstSentence(QStringView text);

/// What follows the last sentence that ends before the text does.
QString lastSentence(QStringView text);

} // namespace ql
