#pragma once

#include "Foundation/Files/DiskRoom.h"
#include "Platform/Core/Result.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace ql {

/// What an archive may write, and what is to blame when it wants more.
struct DiskBudget
{
    /// What the archive's own size allows, whatever the room.
    qint64 allowance = 0;
    DiskRoom &room;
};

/// The only code that writes what an archive holds. It makes nothing but plain files and folders,
/// strictly below its own folder and within a budget of disk space, whose room it takes as it
/// writes.
class MemberWriter
{
public:
    MemberWriter(QString folder, const DiskBudget &budget);
    Q_DISABLE_COPY_MOVE(MemberWriter)

    /// The path below the folder that a member's name comes to, or nothing for an unsafe name.
    static std::optional<QString> pathOf(const QString &name);
    /// What a member of this many bytes at this path takes of the budget.
    static qint64 costOf(const QString &path, qint64 bytes);

    /// A name that comes again replaces the earlier file.
    Status beginFile(const QString &name);
    Status append(QByteArrayView bytes);
    /// Counts against the archive's allowance what is not written, once there is no room for it.
    Status measure(qint64 bytes);

    /// The paths written, relative to the folder.
    QStringList files() const;
    /// What has been written stays on the disk: the room is not given back.
    void keep() { m_room.keepWritten(); }

private:
    Status spend(qint64 bytes);

    QString m_folder;
    qint64 m_allowance;
    RoomTaken m_room;
    QFile m_file;
    QStringList m_files;
};

} // namespace ql
