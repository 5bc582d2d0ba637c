#pragma once

#include "Foundation/Archive/ArchiveExtractor.h"

namespace ql {

class MemberWriter;

/// Decodes a RAR or 7z archive with the program quillane-unpack, which lies beside this one. Those
/// decoders can crash or spin on a hostile file, which then costs only that process.
Status unpackInChildProcess(const QString &archivePath, ArchiveFormat format,
                            const ExtractionLimits &limits, MemberWriter &writer);

} // namespace ql
