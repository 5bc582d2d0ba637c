#include "Platform/Core/Home.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ql::Home {

namespace {

QString createHome()
{
    QString home = qEnvironmentVariable("QUILLANE_HOME");
    if (home.isEmpty())
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quillane";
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

} // namespace ql::Home
