#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace ql {

/// How long a client of the upload server may take over its request. The head and then the body
/// must each arrive within a first time, which every byte received lengthens as long as the client
/// keeps the least rate: so a slow network is served, and a client that trickles is cut off.
/// A browser sends its head in one packet, and even a poor Wi-Fi link carries hundreds of
/// kilobytes a second, so the times are generous for a real user and bound what a trickle holds.
struct RequestTimes
{
    using Duration = std::chrono::milliseconds;
    using Clock = std::chrono::steady_clock;

    /// From the moment the connection is accepted. A connection that waits for its head holds
    /// no thread, so it may wait this long.
    Duration head = std::chrono::seconds(20);
    /// However fast a head trickles in.
    Duration longestHead = std::chrono::seconds(40);
    /// From the end of the head.
    Duration body = std::chrono::seconds(20);
    /// Each byte received lengthens the time of its part by what it takes at this rate.
    qint64 leastBytesPerSecond = 500;
    /// Any one read of the body or write of the answer.
    Duration eachTransfer = std::chrono::seconds(5);

    /// When the head must be whole, once this much of it has arrived.
    Clock::time_point headDeadline(Clock::time_point accepted, qint64 received) const
    {
        return accepted + std::min(head + earned(received), longestHead);
    }

    /// When the body must be whole, once this much of it has arrived.
    Clock::time_point bodyDeadline(Clock::time_point begun, qint64 received) const
    {
        return begun + body + earned(received);
    }

private:
    Duration earned(qint64 received) const
    {
        return Duration(received * 1000 / std::max<qint64>(1, leastBytesPerSecond));
    }
};

} // namespace ql
