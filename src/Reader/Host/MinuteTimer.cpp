#include "Reader/Host/MinuteTimer.h"

#include "Platform/Core/Clock.h"

namespace ql {

MinuteTimer::MinuteTimer(std::function<void()> tick)
{
    // A coarse timer may fire early, when the clock still shows the old minute.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout([this, tick = std::move(tick)] {
        start();
        tick();
    });
}

void MinuteTimer::start()
{
    m_timer.start(std::chrono::seconds(60 - Clock::now().toSecsSinceEpoch() % 60));
}

} // namespace ql
