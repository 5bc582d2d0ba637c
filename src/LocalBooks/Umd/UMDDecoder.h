#pragma once

#include "LocalBooks/Umd/UMD.h"
#include "Platform/Core/Result.h"

namespace ql::UMDDecoder {

/// Converts a UMD file of the import folder into a UTF-16 text file and a cover, in a folder of
/// its name beside it. UMD::handleUmdBookContent() then gives the record its chapters.
Result<UMDPtr> getUMDFile(const QString &path);

} // namespace ql::UMDDecoder
