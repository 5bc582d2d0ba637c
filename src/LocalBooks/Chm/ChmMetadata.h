#pragma once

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

/// The objects of an open CHM file, as the metadata reader needs them.
struct ChmObjects
{
    std::function<std::optional<QByteArray>(const QString &path)> content;
    std::function<bool(const QString &path)> exist;
};

/// Null when "/#SYSTEM" cannot be read; then only the window entries have been looked at, and
/// what they gave is in `partial`. Every length and offset is checked against its object.
std::optional<ChmMetadata> readChmMetadata(const ChmObjects &objects,
                                           ChmMetadata *partial = nullptr);

/// The code page of a Windows language identifier; empty for one not in our table.
QString codePageForLCID(quint32 lcid);

/// The name under which a browser knows a code page: "gbk" for "CP936".
QByteArray charsetLabelForCodePage(const QString &codePage);

/// The first page of a folder that has none named: index.htm, default.html or default.htm,
/// whichever exists first, and else index.html.
QString findHomeForPath(const QString &folder, const std::function<bool(const QString &)> &exist);

} // namespace ql
