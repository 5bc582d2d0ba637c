#pragma once

#include "Foundation/Files/DiskRoom.h"
#include "Platform/Core/Result.h"

#include <QStringList>

#include <chrono>

namespace ql {

enum class ArchiveFormat { Zip = 0, Rar = 1, SevenZip = 2 };

/// What one archive may cost before it is given up as hostile.
struct ExtractionLimits
{
    /// Disk space: this many times the archive's own size, but at least `minimumBudget` bytes.
    qint64 expansionFactor = 100;
    qint64 minimumBudget = 512 << 20;
    /// The room on the disk, which the archive shares with the uploads and unpacking under way.
    DiskRoom *room = &DiskRoom::ofHome();
    /// How long the decoder may give nothing, and how long it may take in all.
    std::chrono::milliseconds stall = std::chrono::seconds(10);
    std::chrono::milliseconds duration = std::chrono::minutes(10);
};

/// Unpacks an archive into the folder `destination`, which lies in the home folder and is absent or
/// empty. The folder appears whole or not at all. Links are left out; a name that is absolute or
/// holds ".." fails the archive. Gives the paths of the files relative to `destination`, in archive
/// order. Blocks, so it belongs on a worker thread.
Result<QStringList> extractArchive(const QString &archivePath, ArchiveFormat format,
                                   const QString &destination, const ExtractionLimits &limits = {});

} // namespace ql
