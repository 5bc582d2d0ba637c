#pragma once

#include <QtGlobal>

#include <mutex>
#include <optional>

namespace ql {

/// The room on the disk that the uploads under way share: all but what must stay free for the rest
/// of the program. It is read from the disk as the first of them begins, and each takes its part,
/// so that what one has been promised is counted against the next. Safe on any thread.
class UploadRoom
{
public:
    /// Begins an upload, taking at once the size that it declares, if any. False, and nothing
    /// begun, when that does not fit beside the others.
    [[nodiscard]] bool begin(std::optional<qint64> declaredSize);
    /// Takes more for an upload under way. False when it does not fit.
    [[nodiscard]] bool take(qint64 bytes);
    /// Gives back what an upload took and does not keep on the disk.
    void giveBack(qint64 bytes);
    void end();

private:
    std::mutex m_mutex;
    int m_uploads = 0;
    /// Nothing when the disk does not tell.
    std::optional<qint64> m_room;
};

/// One upload's part of the room, from its beginning to its end.
class RoomTaken
{
public:
    RoomTaken(UploadRoom &room, std::optional<qint64> declaredSize)
        : m_room(room)
        , m_unwritten(declaredSize.value_or(0))
        , m_isAdmitted(room.begin(declaredSize))
    {}
    ~RoomTaken();
    Q_DISABLE_COPY_MOVE(RoomTaken)

    bool isAdmitted() const { return m_isAdmitted; }

    /// Before the bytes are written to a file: false when they do not fit.
    [[nodiscard]] bool write(qint64 bytes);
    /// The file written so far is removed.
    void discardWritten();
    /// The file written so far stays on the disk.
    void keepWritten() { m_written = 0; }

private:
    UploadRoom &m_room;
    /// Declared and not yet written.
    qint64 m_unwritten;
    /// Written to a file that may still be discarded.
    qint64 m_written = 0;
    const bool m_isAdmitted;
};

} // namespace ql
