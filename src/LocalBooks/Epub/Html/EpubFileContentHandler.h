#pragma once

#include "LocalBooks/Epub/Html/ImportedText.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"

/// Turns a chapter's HTML into text, on any thread. Both forms have the same characters at the
/// same positions, so what a search finds in one can be shown in the other.
namespace ql::EpubFileContentHandler {

/// The trimmed text with its sizes, links and pictures. `folder` is that of the chapter's file.
ImportedText attFromHtmlString(const QString &html, const EpubLocation &folder = {});

/// The trimmed text alone; null for null HTML.
QString pureTextFromHtmlString(const QString &html, const EpubLocation &folder = {});

/// Makes all white space that holds a line break one line feed and a tab, without the tab before a
/// picture, and then makes each picture a space. The lists follow their characters.
void trimAttIsForPureText(ImportedText &imported);

} // namespace ql::EpubFileContentHandler
