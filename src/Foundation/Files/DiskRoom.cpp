/*
 * Counts the free bytes that concurrent pieces of work share, under one mutex. The first begin()
 * reads the disk, begin() and take() subtract from the count, giveBack() adds to it, and the last
 * end() drops it. RoomTaken pairs these calls for one piece of work, and its destructor returns
 * what was not kept.
 */
#include "Foundation/Files/DiskRoom.h"

#include "Platform/Core/Home.h"

#include <QStorageInfo>

#include <algorithm>

namespace ql {

DiskRoom &DiskRoom::ofHome()
{
    static DiskRoom room;
    return room;
}

std::optional<qint64> DiskRoom::roomOnTheDisk() const
{
    const qint64 available = QStorageInfo(Home::temporary()).bytesAvailable();
    if (available < 0)
        return std::nullopt;
    return std::max<qint64>(0, available - m_reserve);
}

bool DiskRoom::begin(std::optional<qint64> declaredSize)
{
    const std::scoped_lock lock(m_mutex);
    if (m_users == 0)
        m_room = roomOnTheDisk();
    // A refusal leaves m_users as it was, so after a refused first piece the next one reads the
    // disk afresh.
    if (m_room && declaredSize) {
        if (*declaredSize > *m_room)
            return false;
        *m_room -= *declaredSize;
    }
    ++m_users;
    return true;
}

bool DiskRoom::take(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_room)
        return true;
    if (bytes > *m_room)
        return false;
    *m_room -= bytes;
    return true;
}

void DiskRoom::giveBack(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (m_room)
        *m_room += bytes;
}

void DiskRoom::end()
{
    const std::scoped_lock lock(m_mutex);
    // What the work kept is on the disk by now, where the next first one reads it.
    if (--m_users == 0)
        m_room.reset();
}

std::optional<qint64> DiskRoom::left()
{
    const std::scoped_lock lock(m_mutex);
    return m_users == 0 ? roomOnTheDisk() : m_room;
}

RoomTaken::~RoomTaken()
{
    // A refused piece took nothing and was not counted, so an end() for it would unbalance
    // m_users.
    if (!m_isAdmitted)
        return;
    m_room.giveBack(m_unwritten + m_written);
    m_room.end();
}

bool RoomTaken::write(qint64 bytes)
{
    // With 100 bytes still promised, a write of 130 uses those 100 and takes 30 more; if the 30 do
    // not fit, nothing changes.
    const qint64 promised = std::min(bytes, m_unwritten);
    if (bytes > promised && !m_room.take(bytes - promised))
        return false;
    m_unwritten -= promised;
    m_written += bytes;
    return true;
}

void RoomTaken::discardWritten()
{
    m_room.giveBack(m_written);
    m_written = 0;
}

} // namespace ql
