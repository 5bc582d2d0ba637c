/*
 * Unpacks an archive into a temporary folder that the constructor makes, and lists the results as
 * full paths. The folder goes when the object does, so a caller must move the files it wants out
 * before then.
 */
#include "LocalBooks/Import/LNUnArchive.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Platform/Core/Home.h"

#include <QFileInfo>

namespace ql {

namespace {

/// Holds a resource fork under the name of each real file.
constexpr QLatin1String metadataFolder("__MACOSX/");

ArchiveFormat getFiletypeFramefilePath(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == "rar")
        return ArchiveFormat::Rar;
    return extension == "7z" ? ArchiveFormat::SevenZip : ArchiveFormat::Zip;
}

} // namespace

LNUnArchive::LNUnArchive(QString filePath)
    : m_filePath(std::move(filePath))
    , m_destination(Home::temporary() + '/' + folderPrefix + "XXXXXX")
{}

Result<QStringList> LNUnArchive::decompress() const
{
    if (!m_destination.isValid())
        return Failure{"Cannot make a folder to unpack into: " + m_destination.errorString()};

    const ArchiveFormat format = getFiletypeFramefilePath(m_filePath);
    const Result<QStringList> members = extractArchive(m_filePath, format, m_destination.path());
    if (!members)
        return members;
    // Only 7z treats no members as a failure; an empty RAR or ZIP gives an empty list, which the
    // caller has to handle.
    if (format == ArchiveFormat::SevenZip && members->isEmpty())
        return Failure{"Empty archive: " + m_filePath};

    QStringList paths;
    for (const QString &member : *members) {
        // The prefix matches at the top level alone. Skipped members are still unpacked and vanish
        // with the folder.
        if (!member.startsWith(metadataFolder))
            paths.append(m_destination.path() + '/' + member);
    }
    return paths;
}

} // namespace ql
