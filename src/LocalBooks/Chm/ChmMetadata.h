#pragma once

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace ql {

/// What a CHM file says of itself in its "/#WINDOWS", "/#STRINGS" and "/#SYSTEM" objects.
struct ChmMetadata
{
    /// Null when the file names none.
    QString title;
    QString homePath;
    QString tocPath;
    QString indexPath;
    /// A Windows code page such as "CP936"; empty for one we do not know.
    QString encodingName;
};

/// The objects of a CHM file that its metadata is read from, as their bytes; null for one that
/// the file lacks. `exist` tells whether the file holds a page or contents file that they name.
struct ChmMetadataObjects
{
    std::optional<QByteArray> windows;
    std::optional<QByteArray> strings;
    std::optional<QByteArray> system;
    std::function<bool(const QString &path)> exist;
};

/// Fails when there is no "/#SYSTEM"; then only the window entries have been looked at, and what
/// they gave is in `partial`. Every length and offset is checked against its object.
Result<ChmMetadata> parseChmMetadata(const ChmMetadataObjects &objects,
                                     ChmMetadata *partial = nullptr);

/// The code page of a Windows language identifier; empty for one not in our table.
QString codePageForLCID(quint32 lcid);

/// The name under which a browser knows a code page: "gbk" for "CP936".
QByteArray charsetLabelForCodePage(const QString &codePage);

/// The first page of a folder that has none named: index.htm, default.html or default.htm,
/// whichever exists first, and else index.html.
QString findHomeForPath(const QString &folder, const std::function<bool(const QString &)> &exist);

} // namespace ql
