#pragma once

#include "Platform/Core/Result.h"

#include <QJsonArray>
#include <QStringList>

namespace ql {

/// The folder that the upload page works on. Every path is the page's own word, relative to the
/// folder, and none leads out of it. A failure's message is for the page to show.
class UploadFolder
{
public:
    /// Only files with one of the lower-case extensions may lie in the folder.
    UploadFolder(QString root, QStringList allowedExtensions);

    /// Where a file of this name would be stored in the sub-folder.
    Result<QString> pathForUpload(const QString &folder, const QString &fileName) const;

    /// An object with "name", and "size" unless it is a folder, for each item.
    Result<QJsonArray> list(const QString &folder) const;

    Status move(const QString &oldPath, const QString &newPath) const;
    Status remove(const QString &path) const;
    Status createFolder(const QString &path) const;

private:
    /// Null for a path that is not strictly inside.
    QString item(const QString &path) const;
    /// Null unless the path is an existing folder, which may be the root.
    QString existingFolder(const QString &path) const;
    bool isAllowed(const QString &fileName) const;

    QString m_root;
    QStringList m_allowedExtensions;
};

} // namespace ql
