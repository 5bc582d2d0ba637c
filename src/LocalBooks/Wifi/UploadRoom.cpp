/*
 * Keeps count of the disk space that uploads under way may still take. UploadRoom holds the shared
 * number from the first begin() to the last end(), and RoomTaken records one upload's part, so
 * that its destructor can return what was not kept.
 */
#include "LocalBooks/Wifi/UploadRoom.h"

#include "Foundation/Archive/ArchiveExtractor.h"
#include "Platform/Core/Home.h"

#include <QStorageInfo>

#include <algorithm>

namespace ql {

namespace {

std::optional<qint64> roomOnTheDisk()
{
    const qint64 available = QStorageInfo(Home::temporary()).bytesAvailable();
    if (available < 0)
        return std::nullopt;
    return std::max<qint64>(0, available - ExtractionLimits().freeSpaceReserve);
}

} // namespace

bool UploadRoom::begin(std::optional<qint64> declaredSize)
{
    const std::scoped_lock lock(m_mutex);
    // Not read again while uploads run: the disk would already lack the bytes they wrote, which
    // m_room has counted too.
    if (m_uploads == 0)
        m_room = roomOnTheDisk();
    if (m_room && declaredSize) {
        if (*declaredSize > *m_room)
            return false;
        *m_room -= *declaredSize;
    }
    ++m_uploads;
    return true;
}

bool UploadRoom::take(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_room)
        return true;
    if (bytes > *m_room)
        return false;
    *m_room -= bytes;
    return true;
}

void UploadRoom::giveBack(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (m_room)
        *m_room += bytes;
}

void UploadRoom::end()
{
    const std::scoped_lock lock(m_mutex);
    // What the uploads kept is on the disk by now, where the next first one reads it.
    if (--m_uploads == 0)
        m_room.reset();
}

RoomTaken::~RoomTaken()
{
    if (!m_isAdmitted)
        return;
    // Kept bytes have left m_written and so stay taken. This comes before end(), which may drop
    // the number.
    m_room.giveBack(m_unwritten + m_written);
    m_room.end();
}

bool RoomTaken::write(qint64 bytes)
{
    // With 100 bytes still promised, a write of 150 uses those and takes 50 more. If the 50 are
    // refused, neither count changes.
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
