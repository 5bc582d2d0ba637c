#pragma once

#include "LocalBooks/Wifi/ClientConnection.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace ql {

/// The threads that serve the requests whose heads have arrived, in the order they arrived. A peer
/// may hold several threads, but the last of them are kept for peers that hold none: so however
/// slowly the requests of a few peers go on, the request of another is served at once.
class ServingThreads
{
public:
    using Serve = std::function<void(Arrival &&)>;

    ServingThreads(int count, int keptForNewPeers, Serve serve);
    /// Serves what is still waiting, which the owner has cut off by now, and ends the threads.
    ~ServingThreads();
    Q_DISABLE_COPY_MOVE(ServingThreads)

    void add(Arrival &&arrival);

private:
    void work();
    /// The first arrival that may be served now, or the end.
    std::deque<Arrival>::iterator next();

    const int m_count;
    const int m_keptForNewPeers;
    Serve m_serve;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Arrival> m_waiting;
    std::map<std::string, int> m_busyForPeer;
    int m_busy = 0;
    bool m_isEnding = false;
    std::vector<std::thread> m_threads;
};

} // namespace ql
