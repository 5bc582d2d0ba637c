/*
 * Resolves the paths that tests use, and reads and writes whole files.
 */
#include "Support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ql::test {

QString corpusPath(const QString &relativePath)
{
    const QString root = qEnvironmentVariable("QUILLANE_CORPUS", QL_SOURCE_DIR "/../shared/corpus");
    return QDir::cleanPath(root + '/' + relativePath);
}

QString fixturePath(const QString &relativePath)
{
    return QL_SOURCE_DIR "/tests/fixtures/" + relativePath;
}

QString scratchPath(const QString &relativePath)
{
    // Made by the first call and shared by later ones, so equal relative paths name the same file
    // throughout the process.
    static const QTemporaryDir folder;
    return folder.filePath(relativePath);
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too, and qFatal() ends the program.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ql::test
