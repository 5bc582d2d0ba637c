#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

namespace ql::LocalFormats {

/// In the order of their types.
const QList<LocalFormat> &all();

/// Null for a type that no format has.
const LocalFormat *ofType(LocalBookType type);

/// The extensions of every format, in lower case.
QStringList extensions();

/// Tells the layers below of every format's traits, extensions, records and reader.
void registerAll();

} // namespace ql::LocalFormats
