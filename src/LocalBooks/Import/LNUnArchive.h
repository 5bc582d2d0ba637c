#pragma once

#include "Platform/Core/Result.h"

#include <QStringList>
#include <QTemporaryDir>

namespace ql {

/// Unpacks one archive for the import, into a fresh folder that ends with this object.
class LNUnArchive
{
public:
    /// Begins the name of each folder in the home's temporary folder.
    static constexpr QLatin1String folderPrefix{"import-"};

    explicit LNUnArchive(QString filePath);

    /// The paths of the unpacked files. The extension alone tells the format: "rar", "7z", and
    /// ZIP for any other.
    Result<QStringList> decompress() const;

private:
    QString m_filePath;
    QTemporaryDir m_destination;
};

} // namespace ql
