#pragma once

#include "LocalBooks/Umd/UMD.h"
#include "Platform/Core/Result.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace ql {

/// The records of a UMD file. The views point into the parsed bytes.
struct UmdFile
{
    /// Holds what the file says about the book, and has no files yet.
    UMDPtr book;
    std::optional<QByteArrayView> cover;
    /// Still compressed, in text order.
    QList<QByteArrayView> textBlocks;
};

/// Fails for anything but a text book whose records are whole up to the end record.
Result<UmdFile> parseUmd(QByteArrayView data);

} // namespace ql
