/*
 * Writes a desktop entry for an item, with an icon file beside it when there is a thumbnail, and
 * turns the link in such an entry back into the identifier. Domain and identifier make up the
 * path, so indexing the same pair again replaces the entry.
 */
#include "Platform/Services/SystemSearch.h"

#include "Platform/Core/Home.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace ql::SystemSearch {

namespace {

constexpr QLatin1String linkPrefix("quillane://item/");

/// One harmless path component, whatever the text.
QString escaped(const QString &text)
{
    // The dot is encoded too, so no text can become ".." or bring its own extension: "a/b.c" gives
    // "a%2Fb%2Ec".
    return QUrl::toPercentEncoding(text, {}, ".");
}

/// A value is one line, in which a backslash escapes.
QString entryValue(const QString &text)
{
    return text.simplified().replace('\\', "\\\\");
}

bool write(const QString &path, const QByteArray &bytes)
{
    // QSaveFile puts the new contents in place only at commit, so a failed write leaves the former
    // file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

Result<QString> index(const Item &item)
{
    if (item.uniqueIdentifier.isEmpty())
        return Failure{"The item has no identifier"};

    const QString folder = Home::library() + "/SearchItems/" + escaped(item.domain);
    QDir().mkpath(folder);
    const QString stem = folder + '/' + escaped(item.uniqueIdentifier);
    // A thumbnail that cannot be written does not fail the item, which then gets the application's
    // icon.
    const bool hasThumbnail = !item.thumbnail.isEmpty() && write(stem + ".icon", item.thumbnail);

    const QStringList lines = {
        "[Desktop Entry]",
        "Type=Link",
        "Name=" + entryValue(item.title),
        "Comment=" + entryValue(item.description),
        "Icon=" + entryValue(hasThumbnail ? stem + ".icon" : QString("quillane")),
        "URL=" + linkPrefix + escaped(item.uniqueIdentifier),
    };
    const QString path = stem + ".desktop";
    if (!write(path, lines.join('\n').toUtf8() + '\n'))
        return Failure{"Cannot write " + path};
    return path;
}

QString identifierOfLink(const QUrl &link)
{
    return link.toString().startsWith(linkPrefix) ? link.path().mid(1) : QString();
}

} // namespace ql::SystemSearch
