#pragma once

#include "Foundation/Files/FileDefine.h"

#include <QFlags>
#include <QStringList>

namespace ql {

/// What the books of a local format can do, as the layers below the formats ask it.
enum class BookTrait : quint8 {
    /// Laid out and cut into pages as text, with labels, bookmarks and read-aloud.
    Text = 1 << 0,
    /// Shown as a web page, which is not cut into pages.
    Web = 1 << 1,
    /// Its pages are pictures.
    Image = 1 << 2,
    /// A local file whose chapters are ranges of one text, positioned by percent of the book.
    SplitFromOneText = 1 << 3,
    /// The file is unpacked or converted into a folder of its name beside it, which goes with it.
    FolderBesideFile = 1 << 4,
};
Q_DECLARE_FLAGS(BookTraits, BookTrait)
Q_DECLARE_OPERATORS_FOR_FLAGS(BookTraits)

/// The local formats as Foundation knows them: their extensions and traits. The formats fill it
/// once at start, before any other thread asks; after that it is only read, from any thread.
namespace LocalBookTypes {

/// Replaces what an earlier call said of the type.
void add(LocalBookType type, const QStringList &extensions, BookTraits traits);

/// Takes a lower-case extension without its dot. Unknown for one that no format claims.
LocalBookType typeOfExtension(QStringView extension);

/// None for a type that no format has claimed.
BookTraits traitsOf(LocalBookType type);

} // namespace LocalBookTypes

} // namespace ql
