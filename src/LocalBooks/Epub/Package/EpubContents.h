#pragma once

#include "LocalBooks/Epub/Package/EpubManifest.h"

#include <QHash>

#include <optional>

namespace ql {

class EpubLocation;

/// Titles by the absolute path of their chapter file.
using EpubTitles = QHash<QString, QString>;

/// Reads the book's NCX file, else its HTML contents page. A file's first top-level entry gives
/// its title. Nothing when the book has no readable contents document.
std::optional<EpubTitles> readEpubTitles(const EpubManifest &manifest,
                                         const EpubLocation &packageFolder);

} // namespace ql
