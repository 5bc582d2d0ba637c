#pragma once

#include <QTimer>

#include <functional>

namespace ql {

/// Ticks whenever the wall clock reaches a whole minute.
class MinuteTimer
{
public:
    explicit MinuteTimer(std::function<void()> tick);

    void start();
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace ql
