#pragma once

#include "LocalBooks/Epub/Package/EpubManifest.h"
#include "Platform/Core/Result.h"

#include <QByteArrayView>
#include <QHash>

namespace ql {

class EpubLocation;

/// Titles by the absolute path of their chapter file.
using EpubTitles = QHash<QString, QString>;

/// One entry of a contents document, as it stands there.
struct EpubContentsEntry
{
    QString href;
    QString label;
};

/// An NCX file, or a contents page in HTML.
enum class EpubContentsKind { Ncx, Page };

/// The entries in document order: the top-level navigation points of an NCX file, then those nested
/// below them; the table of contents and the linked rows of a page.
Result<QList<EpubContentsEntry>> parseEpubContents(QByteArrayView bytes, EpubContentsKind kind);

/// Reads the book's NCX file, else its HTML contents page. A file's first top-level entry gives
/// its title; one that no top-level entry names takes its first nested entry's, as in a book whose
/// chapters all stand below one root entry. Fails when the book has no readable contents document.
Result<EpubTitles> readEpubTitles(const EpubManifest &manifest, const EpubLocation &packageFolder);

} // namespace ql
