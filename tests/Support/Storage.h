#pragma once

#include <QString>

#include <sys/resource.h>

namespace ql::test {

/// Whether SQLite finds the database at the path whole, pages, indexes and all.
bool isDatabaseSound(const QString &path);

/// While it lives, no file of this process can grow, as on a full disk. It first moves the
/// database's write-ahead log into the database, so that the next commit must grow a file.
class FullDisk
{
public:
    explicit FullDisk(const QString &database);
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

private:
    rlimit m_limit{};
};

/// While it lives, nobody may write in the folder or anything below it, as on a read-only disk.
/// Root still may, except in a child process run with FileModes::Binding.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    Q_DISABLE_COPY_MOVE(ReadOnlyFolder)

private:
    QString m_folder;
};

} // namespace ql::test
