#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ql {

/// Runs a call at most once in each interval however often it is asked for, so that a burst of
/// requests, such as a notice for each of a thousand stored books, costs a few runs a second. A
/// request after a quiet interval runs at once; one within the interval waits for its end, and
/// every request made meanwhile is answered by that one run. Main thread only; owned by the object
/// whose state the call reads, so that it ends with it.
class CoalescedCall
{
public:
    CoalescedCall(std::chrono::milliseconds interval, std::function<void()> call);

    void request();
    /// Runs a waiting call now.
    void flush();
    bool isPending() const { return m_timer.isActive(); }

private:
    void run();

    std::chrono::milliseconds m_interval;
    std::function<void()> m_call;
    QTimer m_timer;
    QElapsedTimer m_sinceLastRun;
};

} // namespace ql
