/*
 * Writes an archive's members below one folder while charging them to a budget. beginFile() checks
 * the name, charges for the entry and opens the file; append() then charges and writes its bytes.
 * Charges come before the disk is touched, so an archive over its budget stops early.
 */
#include "Foundation/Archive/MemberWriter.h"

#include "Foundation/Files/FileDefine.h"

#include <QDir>
#include <QFileInfo>

namespace ql {

namespace {

/// Even an empty file or folder takes room, so countless ones run out of budget too.
constexpr qint64 costOfEntry = 4096;

} // namespace

MemberWriter::MemberWriter(QString folder, const DiskBudget &budget)
    : m_folder(std::move(folder))
    , m_allowance(budget.allowance)
    , m_room(budget.room, std::nullopt)
{}

std::optional<QString> MemberWriter::pathOf(const QString &name)
{
    QStringList parts = name.split('/', Qt::SkipEmptyParts);
    parts.removeAll(".");
    // For example, "a//./b" gives "a/b", while "/a", "a/../b" and "./" are refused, as is a name
    // with a null character.
    if (parts.isEmpty() || parts.contains("..") || name.startsWith('/') || name.contains(QChar()))
        return std::nullopt;
    // A name made on another system may be longer than this one's file system takes.
    for (QString &part : parts)
        part = withinNameLimit(part);
    return parts.join('/');
}

qint64 MemberWriter::costOf(const QString &path, qint64 bytes)
{
    // Each part of the path is charged, shared folders again for every file: "a/b/c.txt" with 10
    // bytes costs 3 * 4096 + 10 = 12298.
    return (path.count('/') + 1) * costOfEntry + bytes;
}

Status MemberWriter::beginFile(const QString &name)
{
    const std::optional<QString> path = pathOf(name);
    if (!path)
        return Failure{"Unsafe member name: " + name};
    if (Status spent = spend(costOf(*path, 0)); !spent)
        return spent;

    m_files.append(*path);
    // A QFile must be closed before it is given another name.
    m_file.close();
    m_file.setFileName(m_folder + '/' + m_files.last());
    QDir().mkpath(QFileInfo(m_file).path());
    // Unbuffered, so that a failed write shows up in append() and not later at closing.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure{"Cannot create " + name + ": " + m_file.errorString()};
    return success;
}

Status MemberWriter::append(QByteArrayView bytes)
{
    if (Status spent = spend(bytes.size()); !spent)
        return spent;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        return Failure{"Cannot write a member: " + m_file.errorString()};
    return success;
}

QStringList MemberWriter::files() const
{
    QStringList files = m_files;
    // A repeated name overwrites the earlier file, so it is listed once, at its first place.
    files.removeDuplicates();
    return files;
}

Status MemberWriter::measure(qint64 bytes)
{
    m_allowance -= bytes;
    if (m_allowance >= 0)
        return success;
    return Failure{"The archive unpacks to more than an archive of its size may"};
}

Status MemberWriter::spend(qint64 bytes)
{
    // The allowance goes first: an archive that breaks both limits is reported as too large,
    // without the NoRoom cause.
    if (Status allowed = measure(bytes); !allowed)
        return allowed;
    if (m_room.write(bytes))
        return success;
    return Failure{"The archive unpacks to more than there is room for", Failure::Cause::NoRoom};
}

} // namespace ql
