#include "Foundation/Archive/ArchiveExtractor.h"

#include "Foundation/Archive/MemberWriter.h"
#include "Foundation/Archive/UnpackProcess.h"
#include "Foundation/Archive/ZipReader.h"
#include "Platform/Core/Home.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace ql {

namespace {

qint64 diskBudget(const QString &archivePath, const ExtractionLimits &limits)
{
    const qint64 budget =
        std::max(limits.minimumBudget, QFileInfo(archivePath).size() * limits.expansionFactor);
    const qint64 available = QStorageInfo(Home::temporary()).bytesAvailable();
    return available < 0 ? budget : std::min(budget, available - limits.freeSpaceReserve);
}

Status unpackZip(const QString &archivePath, MemberWriter &writer)
{
    const Result<ZipReader> zip = ZipReader::open(archivePath);
    if (!zip)
        return zip.failure();

    const auto append = [&](QByteArrayView bytes) { return writer.append(bytes); };
    for (const QString &name : zip->fileNames()) {
        if (Status begun = writer.beginFile(name); !begun)
            return begun;
        if (Status written = zip->stream(name, append); !written)
            return written;
    }
    return success;
}

} // namespace

Result<QStringList> extractArchive(const QString &archivePath, ArchiveFormat format,
                                   const QString &destination, const ExtractionLimits &limits)
{
    const QTemporaryDir staging(Home::temporary() + "/unpack-XXXXXX");
    const QString folder = staging.filePath("members");
    if (!staging.isValid() || !QDir().mkdir(folder))
        return Failure{"Cannot make a folder to unpack into"};

    MemberWriter writer(folder, diskBudget(archivePath, limits));
    const Status unpacked = format == ArchiveFormat::Zip
                                ? unpackZip(archivePath, writer)
                                : unpackInChildProcess(archivePath, format, limits, writer);
    if (!unpacked)
        return unpacked.failure();

    const QString target = QDir::cleanPath(destination);
    QDir().mkpath(QFileInfo(target).path());
    QDir().rmdir(target);
    if (!QDir().rename(folder, target))
        return Failure{"Cannot move the unpacked files to " + target};
    return writer.files();
}

} // namespace ql
