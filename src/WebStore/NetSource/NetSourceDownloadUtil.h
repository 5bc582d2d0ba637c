#pragma once

#include <QMap>
#include <QString>

namespace ql {

/// Header fields of an answer, under the names that the server gave.
using HttpHeaders = QMap<QString, QString>;

/// Tells, from a link and the header fields of the answer to it, whether it leads to a book file
/// that net sources take ("txt", "rar" or "zip"), and what the file is called. Every operation
/// gives a null text for "nothing"; none fails. A missing field counts as empty.
namespace NetSourceDownloadUtil {

/// The supported extensions, in their order everywhere.
const QStringList &supportedExtensions();

QString supportedFileExtensionFromUrlHeader(const QString &link, const HttpHeaders &headers);
QString supportedFileExtensionFromHeader(const HttpHeaders &headers);
QString supportedFileExtensionFromUrl(const QString &link);

/// The name without its extension, percent-decoded.
QString fileNameFromUrlHeader(const QString &link, const HttpHeaders &headers);
QString fileNameFromHeader(const HttpHeaders &headers);
QString fileNameFromUrl(const QString &link);

/// The value of a field, whatever the case of its name.
QString headerValue(const HttpHeaders &headers, const QString &name);

/// A name that can stand as one file in one folder: the last component of what it names, without
/// NUL or separators, and never "." or "..". Empty when nothing is left.
QString safeFileName(const QString &name);

} // namespace NetSourceDownloadUtil

} // namespace ql
