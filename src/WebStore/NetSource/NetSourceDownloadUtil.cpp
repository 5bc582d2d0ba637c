/*
 * Derives a download's file name and extension from the response's header fields, and from the
 * link where those give nothing. The extension must be one of a short supported list, so the
 * combined lookup returns either a supported one or an empty string. Names are percent-decoded at
 * the end, which can bring out new slashes; safeFileName therefore has to run on the result before
 * it becomes part of a path.
 */
#include "WebStore/NetSource/NetSourceDownloadUtil.h"

#include <QRegularExpression>
#include <QUrl>

namespace ql::NetSourceDownloadUtil {

namespace {

/// A content type that names an extension, or says nothing (the link decides).
struct ContentKind
{
    QLatin1String type;
    QLatin1String extension;
};

// Not a supported extension but a marker, which supportedFileExtensionFromUrlHeader must catch
// before its final check.
constexpr QLatin1String undecided("octet-stream");

constexpr ContentKind contentKinds[] = {
    {QLatin1String("text/plain"), QLatin1String("txt")},
    {QLatin1String("application/x-rar-compressed"), QLatin1String("rar")},
    {QLatin1String("application/x-zip-compressed"), QLatin1String("zip")},
    {QLatin1String("application/zip"), QLatin1String("zip")},
    {QLatin1String("application/octet-stream"), undecided},
};

// The comparison is case-sensitive, and the list is in lower case.
bool isSupported(const QString &extension)
{
    return supportedExtensions().contains(extension);
}

/// The text after the last dot, or empty when there is none.
QString pathExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString withoutPathExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at the very start does not count, so ".txt" stays whole instead of becoming an empty
    // name.
    return dot <= 0 ? name : name.left(dot);
}

QString lastPathComponent(const QString &text)
{
    return text.mid(text.lastIndexOf('/') + 1);
}

/// The file name that Content-Disposition gives, without the quotes around it.
QString dispositionFileName(const HttpHeaders &headers)
{
    const QString disposition = headerValue(headers, "Content-Disposition");
    if (disposition.isEmpty())
        return {};
    for (const QString &part : disposition.split(';')) {
        if (!part.contains("filename"))
            continue;
        // From `attachment; filename="book.txt"` the second part yields "book.txt" once the spaces
        // and the quotes are gone.
        QString name = part.mid(part.lastIndexOf('=') + 1).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        // The extended form, filename*=UTF-8''…, is percent-encoded; it is decoded later.
        static const QRegularExpression charsetPrefix("^[A-Za-z0-9_-]+''");
        name.remove(charsetPrefix);
        return name;
    }
    return {};
}

} // namespace

const QStringList &supportedExtensions()
{
    static const QStringList extensions{"txt", "rar", "zip"};
    return extensions;
}

QString headerValue(const HttpHeaders &headers, const QString &name)
{
    // HTTP field names ignore case, so a plain key lookup could miss "content-type".
    for (auto field = headers.begin(); field != headers.end(); ++field) {
        if (field.key().compare(name, Qt::CaseInsensitive) == 0)
            return field.value();
    }
    return {};
}

QString supportedFileExtensionFromHeader(const HttpHeaders &headers)
{
    const QString contentType = headerValue(headers, "Content-Type");
    if (!contentType.isEmpty()) {
        // Parameters become parts of their own and match nothing: "text/plain; charset=utf-8"
        // gives "txt" from its first part. A bare extension such as "zip" is accepted as a type
        // too.
        for (const QString &part : contentType.split(';')) {
            for (const ContentKind &kind : contentKinds) {
                if (part == kind.type)
                    return kind.extension;
            }
            if (isSupported(part))
                return part;
        }
    }
    // Reached when no part of the content type is known. The extension found here may be
    // unsupported; the caller filters it.
    const QString name = dispositionFileName(headers);
    return name.isNull() ? QString() : pathExtension(name);
}

QString supportedFileExtensionFromUrl(const QString &link)
{
    const QString extension = pathExtension(lastPathComponent(link)).toLower();
    if (isSupported(extension))
        return extension;
    // A run of letters after a dot and before a non-letter, as in "book.txt&id=3".
    static const QRegularExpression run(R"((?<=\.)[a-zA-Z]+(?=[^a-zA-Z]))");
    // The whole link is searched, so letter runs in the host or the folders are met as well and
    // passed over unless supported.
    for (const QRegularExpressionMatch &match : run.globalMatch(link)) {
        if (isSupported(match.captured()))
            return match.captured();
    }
    return {};
}

QString supportedFileExtensionFromUrlHeader(const QString &link, const HttpHeaders &headers)
{
    const QString fromHeader = supportedFileExtensionFromHeader(headers);
    if (fromHeader.isEmpty() || fromHeader == undecided)
        return supportedFileExtensionFromUrl(link);
    // An unsupported extension from the header settles the matter: "book.pdf" there gives an empty
    // result even if the link ends in ".txt".
    return isSupported(fromHeader) ? fromHeader : QString();
}

QString fileNameFromHeader(const HttpHeaders &headers)
{
    const QString name = dispositionFileName(headers);
    return name.isNull() ? QString() : withoutPathExtension(name);
}

QString fileNameFromUrl(const QString &link)
{
    const QString component = lastPathComponent(link);
    const QString name = withoutPathExtension(component);
    if (!name.isEmpty())
        return name;
    static const QRegularExpression run(R"(([a-zA-Z%0-9]+)\.([a-zA-Z]+)(?=[^a-zA-Z]))");
    for (const QRegularExpressionMatch &match : run.globalMatch(component)) {
        if (isSupported(match.captured(2)))
            return match.captured(1);
    }
    return {};
}

QString fileNameFromUrlHeader(const QString &link, const HttpHeaders &headers)
{
    QString name = fileNameFromHeader(headers);
    // The link is decoded before it is cut at the last slash, so an encoded slash, %2F, separates
    // folders too.
    if (name.isEmpty())
        name = fileNameFromUrl(QUrl::fromPercentEncoding(link.toUtf8()));
    if (name.isEmpty())
        return {};
    return QUrl::fromPercentEncoding(name.toUtf8());
}

QString safeFileName(const QString &name)
{
    QString cleaned = name;
    // Null characters go first, as one between two dots would otherwise hide a "..". Backslashes
    // then become slashes, so "..\x\book" is cut to "book". A name ending in a slash comes out
    // empty.
    cleaned.remove(QChar(0));
    cleaned.replace('\\', '/');
    const QString last = cleaned.section('/', -1).trimmed();
    return last == "." || last == ".." ? QString() : last;
}

} // namespace ql::NetSourceDownloadUtil
