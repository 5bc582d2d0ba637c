#include "Support/Storage.h"

#include <QDirIterator>
#include <QFile>

#include <sqlite3.h>

#include <csignal>

namespace ql::test {

namespace {

constexpr QFile::Permissions writePermissions =
    QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;

/// Gives or takes the right to write to the folder and all below it.
void setWritable(const QString &folder, bool isWritable)
{
    QStringList paths{folder};
    QDirIterator below(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        paths.append(below.next());
    for (const QString &path : std::as_const(paths)) {
        const QFile::Permissions now = QFile::permissions(path);
        QFile::setPermissions(path, isWritable ? now | QFile::WriteOwner : now & ~writePermissions);
    }
}

/// Runs one statement on a connection of its own and gives the first column of its first row.
QByteArray queryOnce(const QString &path, const char *sql)
{
    sqlite3 *database = nullptr;
    QByteArray answer;
    if (sqlite3_open_v2(path.toUtf8().constData(), &database, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return answer;
}

} // namespace

bool isDatabaseSound(const QString &path)
{
    const QByteArray answer = queryOnce(path, "PRAGMA integrity_check");
    if (answer != "ok")
        qWarning("%s: %s", qUtf8Printable(path), answer.constData());
    return answer == "ok";
}

FullDisk::FullDisk(const QString &database)
{
    // The first column of a checkpoint's row is 0 unless it was blocked.
    if (queryOnce(database, "PRAGMA wal_checkpoint(TRUNCATE)") != "0")
        qWarning("The log of %s stays", qUtf8Printable(database));
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_limit);
    rlimit full = m_limit;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
    : m_folder(folder)
{
    setWritable(m_folder, false);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    setWritable(m_folder, true);
}

} // namespace ql::test
