#pragma once

#include <QtGlobal>

#include <mutex>
#include <optional>

namespace ql {

/// The room on the disk that the work under way shares, uploads and unpacking alike: all but what
/// must stay free for the rest of the program. It is read from the disk as the first piece of work
/// begins, and each takes its part, so that what one has been promised or has written is counted
/// against the next. Safe on any thread.
class DiskRoom
{
public:
    /// What must stay free on the home's disk, whatever is under way.
    static constexpr qint64 standardReserve = 64 << 20;

    explicit DiskRoom(qint64 reserve = standardReserve)
        : m_reserve(reserve)
    {}
    Q_DISABLE_COPY_MOVE(DiskRoom)

    /// The one count for the home's disk.
    static DiskRoom &ofHome();

    /// Begins a piece of work, taking at once the size that it declares, if any. False, and
    /// nothing begun, when that does not fit beside the others.
    [[nodiscard]] bool begin(std::optional<qint64> declaredSize);
    /// Takes more for a piece of work under way. False when it does not fit.
    [[nodiscard]] bool take(qint64 bytes);
    /// Gives back what a piece of work took and does not keep on the disk.
    void giveBack(qint64 bytes);
    void end();

    /// What is left for the next piece of work; nothing when the disk does not tell.
    std::optional<qint64> left();

private:
    std::optional<qint64> roomOnTheDisk() const;

    const qint64 m_reserve;
    std::mutex m_mutex;
    int m_users = 0;
    /// Nothing when the disk does not tell.
    std::optional<qint64> m_room;
};

/// One piece of work's part of the room, from its beginning to its end.
class RoomTaken
{
public:
    RoomTaken(DiskRoom &room, std::optional<qint64> declaredSize)
        : m_room(room)
        , m_unwritten(declaredSize.value_or(0))
        , m_isAdmitted(room.begin(declaredSize))
    {}
    ~RoomTaken();
    Q_DISABLE_COPY_MOVE(RoomTaken)

    bool isAdmitted() const { return m_isAdmitted; }

    /// Before the bytes are written to a file: false when they do not fit.
    [[nodiscard]] bool write(qint64 bytes);
    /// The files written so far are removed.
    void discardWritten();
    /// The files written so far stay on the disk.
    void keepWritten() { m_written = 0; }

private:
    DiskRoom &m_room;
    /// Declared and not yet written.
    qint64 m_unwritten;
    /// Written to files that may still be discarded.
    qint64 m_written = 0;
    const bool m_isAdmitted;
};

} // namespace ql
