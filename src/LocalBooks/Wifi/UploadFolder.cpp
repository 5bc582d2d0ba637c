/*
 * Turns the paths that the page sends into paths under m_root, and lists, moves, removes or
 * creates items there. Paths are resolved by item() or existingFolder(), where an empty result
 * means refused, and a refusal is answered before anything on the disk is changed.
 */
#include "LocalBooks/Wifi/UploadFolder.h"

#include "Foundation/Files/FileDefine.h"

#include <QDir>
#include <QJsonObject>

namespace ql {

namespace {

Failure badPath()
{
    return {"路径无效"};
}

Failure badFormat()
{
    return {"不支持这种格式"};
}

Status outcome(bool succeeded)
{
    return succeeded ? Status(success) : Failure{"操作失败"};
}

} // namespace

UploadFolder::UploadFolder(QString root, QStringList allowedExtensions)
    : m_root(QDir::cleanPath(root))
    , m_allowedExtensions(std::move(allowedExtensions))
{}

// "C:\Books\a.txt" comes down to "a.txt". Nothing is created here, and a file may already lie at
// the path returned.
Result<QString> UploadFolder::pathForUpload(const QString &folder, const QString &fileName) const
{
    // Some browsers send the whole path that the file has on their computer.
    const QString name = withinNameLimit(QString(fileName).replace('\\', '/').section('/', -1));
    const QString path = childPath(existingFolder(folder), name);
    if (path.isEmpty())
        return badPath();
    if (!isAllowed(name))
        return badFormat();
    return path;
}

Result<QJsonArray> UploadFolder::list(const QString &folder) const
{
    const QString path = existingFolder(folder);
    if (path.isEmpty())
        return badPath();

    QJsonArray items;
    const auto shown = QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(path).entryInfoList(shown, QDir::DirsFirst)) {
        // Folders are listed whatever their name, while files with other extensions are left out
        // without an error.
        if (entry.isDir())
            items.append(QJsonObject{{"name", entry.fileName()}});
        else if (isAllowed(entry.fileName()))
            items.append(QJsonObject{{"name", entry.fileName()}, {"size", entry.size()}});
    }
    return items;
}

Status UploadFolder::move(const QString &oldPath, const QString &newPath) const
{
    const QString source = item(oldPath);
    const QString target = item(newPath);
    if (source.isEmpty() || target.isEmpty())
        return badPath();
    // A folder may take any name, but a file's new name needs an allowed extension. A source that
    // does not exist is tested like a file, and then the rename fails.
    if (!QFileInfo(source).isDir() && !isAllowed(target))
        return badFormat();
    return outcome(QDir().rename(source, target));
}

Status UploadFolder::remove(const QString &path) const
{
    const QString target = item(path);
    // A path that item() refuses is empty and so does not exist, which lets one test cover both
    // refused and missing items.
    if (!QFileInfo::exists(target))
        return badPath();
    discardPath(target);
    return success;
}

Status UploadFolder::createFolder(const QString &path) const
{
    const QString target = item(path);
    if (target.isEmpty())
        return badPath();
    // mkdir() makes one level only: it fails when the parent is missing or the folder exists
    // already.
    return outcome(QDir().mkdir(target));
}

QString UploadFolder::item(const QString &path) const
{
    // Cleaned before the test, so that ".." is resolved first: with the root "/up", "a/../../b"
    // becomes "/b" and is refused.
    const QString joined = QDir::cleanPath(m_root + '/' + path);
    return !path.contains(QChar::Null) && isInsideFolder(joined, m_root) ? joined : QString();
}

QString UploadFolder::existingFolder(const QString &path) const
{
    // item() refuses the root itself, so the two ways to name it are handled before.
    const QString folder = path.isEmpty() || path == "/" ? m_root : item(path);
    return QFileInfo(folder).isDir() ? folder : QString();
}

bool UploadFolder::isAllowed(const QString &fileName) const
{
    // Only what follows the last dot counts, in lower case: "Book.TXT" is tested as "txt".
    return m_allowedExtensions.contains(QFileInfo(fileName).suffix().toLower());
}

} // namespace ql
