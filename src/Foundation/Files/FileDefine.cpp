/*
 * Names the folders below the home's Library and handles paths and file names as text.
 * storablePath() and getRelativePath() are a pair: the first drops the home folder and escapes
 * what the second would misread, and the second puts the rest below the current home. childPath()
 * and isInsideFolder() are the checks that keep results within a folder. discardPath() moves an
 * entry into a bin folder, which a background queue empties.
 */
#include "Foundation/Files/FileDefine.h"

#include "Foundation/Files/LocalBookTypes.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <climits>

namespace ql {

namespace {

/// A stored path is cut at the last of these that it holds.
constexpr std::array homeMarkers = {QLatin1String("/Documents/"), QLatin1String("/Library/")};

QString libraryFolder(const char *name)
{
    const QString path = FileDefine::quillaneLibraryDirectory() + '/' + name;
    QDir().mkpath(path);
    return path;
}

// A link to a folder is removed as a file, because isDir() follows links and a recursive removal
// would empty the folder it points to.
void removePath(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        QDir(entry.filePath()).removeRecursively();
    else
        QFile::remove(entry.filePath());
}

} // namespace

LocalBookType FileDefine::fileTypeWithExtension(QStringView extension)
{
    return LocalBookTypes::typeOfExtension(extension);
}

QString FileDefine::quillaneLibraryDirectory()
{
    return Home::path() + "/Library";
}

QString FileDefine::quillaneLocalBookDirectory()
{
    return libraryFolder("LocalBook");
}

QString FileDefine::quillaneLocalFileDirectory()
{
    return libraryFolder("LocalFile");
}

QString FileDefine::quillaneNetSourceFileDirectory()
{
    return libraryFolder("NetSourceFile");
}

QString FileDefine::quillaneBookContentDirectory()
{
    return libraryFolder("BookContent");
}

QString storablePath(const QString &path)
{
    // A path outside the home is stored whole, with only its percent signs escaped.
    if (!isInsideFolder(path, Home::path()))
        return QString(path).replace('%', "%25");

    // The home's length is cut off the cleaned path, so Home::path() must itself be clean and
    // without a trailing slash. Percent signs are escaped before the loop below adds its own
    // "%2F", which would otherwise be escaped again.
    QString stored = QDir::cleanPath(path).mid(Home::path().size()).replace('%', "%25");
    // A book may have a folder named Library of its own, which must not be taken for the home's.
    for (const QLatin1String marker : homeMarkers) {
        // The search starts at index 1, so a marker at the very start stays.
        // "/Library/LocalBook/Library/a.txt" becomes "/Library/LocalBook%2FLibrary/a.txt", in
        // which getRelativePath() finds just the first.
        for (qsizetype at = 0; (at = stored.indexOf(marker, at + 1)) > 0;)
            stored.replace(at, 1, "%2F");
    }
    return stored;
}

QString getRelativePath(const QString &storedPath)
{
    // Whatever stands before the marker, such as the path of an earlier home, is dropped. Without
    // a marker the whole text is taken as lying below the home.
    qsizetype start = 0;
    for (const QLatin1String marker : homeMarkers) {
        if (const qsizetype at = storedPath.lastIndexOf(marker); at >= 0)
            start = at;
    }

    // Only the stored part is unescaped: the home's own name may hold a percent sign.
    const QByteArray kept = QByteArray::fromPercentEncoding(storedPath.mid(start).toUtf8());
    // cleanPath() resolves any ".." first, so the check on the next line sees where the path
    // really leads. An empty path gives the home itself, which is not strictly inside and so
    // yields null.
    const QString path = QDir::cleanPath(Home::path() + '/' + QString::fromUtf8(kept));
    return !kept.contains('\0') && isInsideFolder(path, Home::path()) ? path : QString();
}

QString childPath(const QString &folder, const QString &name)
{
    const bool isPlainName = !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
                             && !name.contains(QChar::Null);
    return isPlainName && !folder.isEmpty() ? folder + '/' + name : QString();
}

QString withinNameLimit(const QString &fileName)
{
    // The limit counts bytes, not characters, so names are measured in UTF-8.
    const auto encodedSize = [](const QString &text) { return text.toUtf8().size(); };
    if (encodedSize(fileName) <= NAME_MAX)
        return fileName;
    const QFileInfo file(fileName);
    const QString extension = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    const QString cut = QStringLiteral("…");
    // Room for the "1"s of a name that is taken already.
    constexpr qsizetype roomForCopies = 8;
    // With a NAME_MAX of 255 and the extension ".epub", 255 - 8 - 5 - 3 leaves 239 bytes for the
    // base name.
    qsizetype room = NAME_MAX - roomForCopies - encodedSize(extension) - encodedSize(cut);

    // Characters are taken from both ends in turn, for as long as they fit.
    const QList<uint> characters = file.completeBaseName().toUcs4();
    QString head;
    QString tail;
    qsizetype front = 0;
    qsizetype back = characters.size();
    for (bool fromFront = true; front < back; fromFront = !fromFront) {
        // Whole code points are taken, so neither a surrogate pair nor a UTF-8 sequence is split.
        const char32_t point = characters[fromFront ? front : back - 1];
        const QString character = QString::fromUcs4(&point, 1);
        room -= encodedSize(character);
        if (room < 0)
            break;
        if (fromFront) {
            head += character;
            ++front;
        } else {
            tail.prepend(character);
            --back;
        }
    }
    return head + cut + tail + extension;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    // The added slash keeps "/home/ab" from counting as inside "/home/a", and the folder from
    // counting as inside itself.
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + '/');
}

QString pathWithoutExtension(const QString &path)
{
    const QFileInfo file(path);
    // Only the last extension goes: "a.tar.gz" gives "a.tar", while ".zip" has no base name left
    // and gives null.
    return file.suffix().isEmpty() ? QString() : childPath(file.path(), file.completeBaseName());
}

void discardPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;

    const QDir bin(Home::temporary() + "/Discarded");
    bin.mkpath(".");
    // A rename is quick and frees the old place before this returns; the random name avoids a
    // clash in the bin. If it fails, as it can between file systems, the entry is deleted here and
    // the caller waits.
    if (!QDir().rename(path, bin.filePath(QUuid::createUuid().toString(QUuid::Id128)))) {
        removePath(QFileInfo(path));
        return;
    }

    // Emptying the whole bin also clears what a killed process left in it.
    static WorkQueue queue("discard");
    queue.run([folder = bin.path()] {
        const auto everything = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
        for (const QFileInfo &entry : QDir(folder).entryInfoList(everything, QDir::Unsorted))
            removePath(entry);
    });
}

} // namespace ql
