/*
 * Runs a fixed number of threads that take arrivals from one queue and pass each to m_serve.
 * next() picks the first arrival that the limits allow, and work() counts its peer as busy until
 * m_serve returns. The queue and the counts are shared under m_mutex, which is released while a
 * request is served.
 */
#include "LocalBooks/Wifi/ServingThreads.h"

#include <algorithm>

namespace ql {

ServingThreads::ServingThreads(int count, int keptForNewPeers, Serve serve)
    : m_count(count)
    , m_keptForNewPeers(keptForNewPeers)
    , m_serve(std::move(serve))
{
    for (int thread = 0; thread < count; ++thread)
        m_threads.emplace_back([this] { work(); });
}

ServingThreads::~ServingThreads()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_isEnding = true;
    }
    m_changed.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void ServingThreads::add(Arrival &&arrival)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_waiting.push_back(std::move(arrival));
    }
    m_changed.notify_one();
}

std::deque<Arrival>::iterator ServingThreads::next()
{
    // The limits no longer hold while ending, so the queue drains. Once it is empty this equals
    // end(), and work() returns.
    if (m_isEnding)
        return m_waiting.begin();
    if (m_busy >= m_count)
        return m_waiting.end();
    return std::ranges::find_if(m_waiting, [this](const Arrival &arrival) {
        // With 24 threads and 8 kept, a peer that holds one gets another only while fewer than 16
        // are busy.
        return !m_busyForPeer.contains(arrival.peer) || m_busy < m_count - m_keptForNewPeers;
    });
}

void ServingThreads::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return next() != m_waiting.end() || m_isEnding; });
        const auto taken = next();
        if (taken == m_waiting.end())
            return;
        Arrival arrival = std::move(*taken);
        m_waiting.erase(taken);
        // Copied because the arrival is moved away before the peer's count is lowered.
        const std::string peer = arrival.peer;
        ++m_busy;
        ++m_busyForPeer[peer];
        lock.unlock();
        m_serve(std::move(arrival));
        lock.lock();
        --m_busy;
        if (--m_busyForPeer[peer] == 0)
            m_busyForPeer.erase(peer);
        // What one peer gives back may be what another's arrival waits for.
        m_changed.notify_all();
    }
}

} // namespace ql
