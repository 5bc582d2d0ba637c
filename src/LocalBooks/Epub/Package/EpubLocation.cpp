/*
 * Turns references found in a book into absolute paths inside its unpacked folder. resolve() works
 * on the text alone, and existingFile() then matches its result against the disk, ignoring letter
 * case. A location is a plain value: beside() copies it with another folder but the same book
 * folder, so the limits of the book travel along. The slicing in resolve() relies on the folder
 * beginning with the book folder, which is checked just before.
 */
#include "LocalBooks/Epub/Package/EpubLocation.h"

#include "Foundation/Files/FileDefine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace ql {

namespace {

// Gives an empty string both for "/a" and for "a". The clamp to 0 matters: left() with -1 returns
// the whole string, and the loops that climb with this function would never end.
QString parentOf(const QString &path)
{
    return path.left(std::max<qsizetype>(0, path.lastIndexOf('/')));
}

/// The path with its "." and ".." taken away as a URL's are: a ".." at the top stays there.
QString withoutDotSegments(const QString &path)
{
    QStringList kept;
    for (const QString &segment : path.split('/', Qt::SkipEmptyParts)) {
        if (segment == "..") {
            if (!kept.isEmpty())
                kept.removeLast();
        } else if (segment != ".") {
            kept.append(segment);
        }
    }
    return kept.join('/');
}

QString entryIgnoringCase(const QString &folder, const QString &name)
{
    // Hidden entries and folders count too. The list is unsorted, so of two names that differ only
    // in case, the one listed first is taken.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    const auto found = std::ranges::find_if(entries, [&](const QString &entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == entries.end() ? QString() : *found;
}

} // namespace

EpubLocation EpubLocation::ofBookFolder(const QString &bookFolder)
{
    EpubLocation location;
    location.m_bookFolder = location.m_folder = QDir::cleanPath(bookFolder);
    return location;
}

EpubLocation EpubLocation::ofFolder(const QString &folder)
{
    const QString start = QDir::cleanPath(folder);
    // Climbs until a folder holds the container document. When none does, the given folder itself
    // serves as the book.
    QString book = start;
    while (!book.isEmpty() && !QFileInfo::exists(book + "/META-INF/container.xml"))
        book = parentOf(book);

    EpubLocation location = ofBookFolder(book.isEmpty() ? start : book);
    location.m_folder = start;
    return location;
}

EpubLocation EpubLocation::beside(const QString &filePath) const
{
    EpubLocation location = *this;
    location.m_folder = parentOf(filePath);
    return location;
}

QString EpubLocation::resolve(const QString &href) const
{
    // Without a "#", indexOf gives -1 and left(-1) keeps everything. The fragment is cut before
    // decoding, so "a%23b.html#x" names the file "a#b.html". A bare "#x" leaves nothing and
    // resolves to nothing.
    const QString reference = href.left(href.indexOf('#')).trimmed();
    if (m_bookFolder.isEmpty() || reference.isEmpty() || hasUrlScheme(reference))
        return {};

    // Decoded before the dot segments are taken away, so that an encoded ".." or a backslash is
    // treated like the plain form.
    const QString name = QUrl::fromPercentEncoding(reference.toUtf8()).replace('\\', '/');
    const bool isFolderInBook = m_folder == m_bookFolder || isInsideFolder(m_folder, m_bookFolder);
    if (name.contains(QChar::Null) || !isFolderInBook)
        return {};
    // The book's folder is the root of its references, above which no ".." leads.
    const QString folderInBook = m_folder.sliced(m_bookFolder.size());
    // With the book at "/b" and the folder "/b/OEBPS", "../Images/1.png" becomes "Images/1.png"
    // and then "/b/Images/1.png". A leading "/" starts from the book's folder instead.
    const QString inBook =
        withoutDotSegments(name.startsWith('/') ? name : folderInBook + '/' + name);
    return inBook.isEmpty() ? QString() : m_bookFolder + '/' + inBook;
}

QString EpubLocation::existingFile(const QString &href) const
{
    const QString path = vaildedFilePathFromFilePath(resolve(href));
    return QFileInfo(path).isFile() ? path : QString();
}

bool hasUrlScheme(const QString &address)
{
    // The colon must follow scheme characters only, so "a/b:c.html" still counts as a path.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return scheme.match(address).hasMatch();
}

QString vaildedFilePathFromFilePath(const QString &path)
{
    // Finds the longest part that exists, then descends again name by name. For "/b/Text/1.html"
    // where the disk has "/b/text/1.html", it stops at "/b" and then picks up "text" and "1.html".
    QString resolved = path;
    while (!resolved.isEmpty() && !QFileInfo::exists(resolved))
        resolved = parentOf(resolved);

    for (const QString &name : path.sliced(resolved.size()).split('/', Qt::SkipEmptyParts)) {
        // The added "/" makes an empty start mean the root folder.
        const QString entry = entryIgnoringCase(resolved + '/', name);
        if (entry.isEmpty())
            return path;
        resolved += '/' + entry;
    }
    return resolved;
}

} // namespace ql
