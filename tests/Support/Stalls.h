#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace ql::test {

/// The longest turn of the main thread's event loop while it lives, found by a timer that asks to
/// run every millisecond. A turn counts the time that the thread ran or waited for its own work, a
/// file or another thread or process, but not the time it waited for a processor, so that a
/// machine busy with other tests does not lengthen it. Main thread only.
class StallWatch
{
public:
    StallWatch();
    ~StallWatch();
    Q_DISABLE_COPY_MOVE(StallWatch)

    /// Includes the turn that is running now.
    double longestMs() const;

private:
    /// Nanoseconds on the clock, less those spent waiting for a processor.
    qint64 ownNs() const;
    void beat();

    int m_schedulerStatistics = -1;
    QElapsedTimer m_clock;
    QTimer m_beat;
    qint64 m_beatNs = 0;
    qint64 m_longestNs = 0;
};

/// Whether the program is built with the address sanitizer, which slows it several times over, so
/// that a bound on a stall says nothing there.
constexpr bool isSanitized()
{
#ifdef __SANITIZE_ADDRESS__
    return true;
#else
    return false;
#endif
}

} // namespace ql::test
