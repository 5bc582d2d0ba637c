/*
 * Settles the home folder once per process and derives the other folders from it, creating each
 * one on request. isWritable() tests by really creating and opening files.
 */
#include "Platform/Core/Home.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace ql::Home {

namespace {

QString createHome()
{
    QString home = qEnvironmentVariable("QUILLANE_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quillane";
    // An absolute path keeps the home in place if the working directory changes later.
    home = QDir::cleanPath(QDir(home).absolutePath());

    QDir().mkpath(home);
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return home;
}

QString folder(const char *name)
{
    const QString result = path() + '/' + name;
    QDir().mkpath(result);
    return result;
}

} // namespace

QString path()
{
    // Later changes to the environment variable have no effect in this process.
    static const QString home = createHome();
    return home;
}

QString documents()
{
    return folder("Documents");
}

QString library()
{
    return folder("Library");
}

QString caches()
{
    return folder("Library/Caches");
}

QString temporary()
{
    return folder("tmp");
}

bool isWritable()
{
    for (const QString &folder : {path(), documents(), library()}) {
        // The probe gets a unique name and is removed as it leaves scope.
        QTemporaryFile probe(folder + "/.writable-XXXXXX");
        if (!probe.open())
            return false;
    }
    const QFileInfoList kept = QDir(documents()).entryInfoList(QDir::Files | QDir::Hidden);
    // ReadWrite does not truncate, so the contents stay as they are. An empty folder passes.
    return std::ranges::all_of(
        kept, [](const QFileInfo &file) { return QFile(file.filePath()).open(QFile::ReadWrite); });
}

} // namespace ql::Home
