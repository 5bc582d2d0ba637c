/*
 * Limits how often a call runs, using a single-shot timer for the waiting run and an elapsed timer
 * for the last one.
 */
#include "Platform/Core/CoalescedCall.h"

namespace ql {

CoalescedCall::CoalescedCall(std::chrono::milliseconds interval, std::function<void()> call)
    : m_interval(interval)
    , m_call(std::move(call))
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { run(); });
}

void CoalescedCall::request()
{
    if (m_timer.isActive())
        return;
    // Before the first run a whole interval counts as past, so that request runs at once.
    const std::chrono::milliseconds since(m_sinceLastRun.isValid() ? m_sinceLastRun.elapsed()
                                                                   : m_interval.count());
    if (since >= m_interval)
        return run();
    // With an interval of 300 ms and a run 100 ms ago, this waits 200 ms.
    m_timer.start(m_interval - since);
}

void CoalescedCall::flush()
{
    if (m_timer.isActive())
        run();
}

void CoalescedCall::run()
{
    m_timer.stop();
    m_sinceLastRun.start();
    m_call();
}

} // namespace ql
