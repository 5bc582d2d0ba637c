#pragma once

#include "LocalBooks/Wifi/ClientConnection.h"

#include <functional>
#include <thread>
#include <vector>

namespace ql {

/// Accepts the connections of a listening socket and holds each, on one thread for all of them,
/// until the head of its request has arrived; then hands it on to be served. So a connection that
/// is only waiting, however many there are, keeps no thread from a request that is ready, and the
/// head's time runs from the moment of acceptance. A connection whose peer holds its share, or
/// whose head is late, is closed.
class WaitingRoom
{
public:
    using Handover = std::function<void(Arrival &&)>;

    /// Starts taking connections from the socket, which listens already.
    WaitingRoom(socket_t listening, OpenConnections &connections, const RequestTimes &times,
                Handover handOver);
    /// Closes the connections still waiting.
    ~WaitingRoom();
    Q_DISABLE_COPY_MOVE(WaitingRoom)

private:
    class Waiting;

    void run();
    bool acceptAll(std::vector<Waiting> &waiting);

    socket_t m_listening;
    OpenConnections &m_connections;
    const RequestTimes &m_times;
    Handover m_handOver;
    /// Written to wake the thread up for good.
    int m_stop;
    std::thread m_thread;
};

} // namespace ql
