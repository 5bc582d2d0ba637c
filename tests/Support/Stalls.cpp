/*
 * Measures the gaps between beats of a timer on a clock that leaves out waiting for a processor.
 * The constructor sets the first beat, each later beat keeps the longest gap, and longestMs() also
 * weighs the one still open.
 */
#include "Support/Stalls.h"

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace ql::test {

// The statistics belong to the thread that opens them, so the watch must be made on the thread it
// measures.
StallWatch::StallWatch()
    : m_schedulerStatistics(open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
{
    m_clock.start();
    m_beatNs = ownNs();
    m_beat.callOnTimeout([this] { beat(); });
    m_beat.start(1);
}

StallWatch::~StallWatch()
{
    if (m_schedulerStatistics >= 0)
        close(m_schedulerStatistics);
}

double StallWatch::longestMs() const
{
    return double(std::max(m_longestNs, ownNs() - m_beatNs)) / 1e6;
}

qint64 StallWatch::ownNs() const
{
    // The statistics give the thread's time on a processor and then its time waiting for one.
    qint64 waitingNs = 0;
    char line[128] = {};
    if (m_schedulerStatistics >= 0 && pread(m_schedulerStatistics, line, sizeof line - 1, 0) > 0) {
        char *end = nullptr;
        std::strtoll(line, &end, 10);
        waitingNs = std::strtoll(end, nullptr, 10);
    }
    // The waiting total began before the watch did, so only differences between two results mean
    // anything.
    return m_clock.nsecsElapsed() - waitingNs;
}

void StallWatch::beat()
{
    const qint64 now = ownNs();
    m_longestNs = std::max(m_longestNs, now - m_beatNs);
    m_beatNs = now;
}

} // namespace ql::test
