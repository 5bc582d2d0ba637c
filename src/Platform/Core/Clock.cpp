/*
 * Gives the system time unless a fixed moment is set, which is kept as milliseconds in one atomic
 * value.
 */
#include "Platform/Core/Clock.h"

#include <atomic>
#include <limits>

namespace ql::Clock {

namespace {

// Marks that no time is fixed; 0 would not do, being a valid moment in 1970.
constexpr qint64 running = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixedMilliseconds = running;

} // namespace

QDateTime now()
{
    const qint64 fixed = fixedMilliseconds;
    return fixed == running ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(fixed);
}

void setFixedTime(const std::optional<QDateTime> &time)
{
    fixedMilliseconds = time ? time->toMSecsSinceEpoch() : running;
}

} // namespace ql::Clock
