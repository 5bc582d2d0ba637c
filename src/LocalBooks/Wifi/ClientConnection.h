#pragma once

#include "LocalBooks/Wifi/RequestTimes.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <httplib.h>

namespace ql {

/// The connections that a server has open. No peer may hold more than its share, so that one host
/// cannot take every connection, and closing cuts them all at once, whatever each is waiting for.
class OpenConnections
{
public:
    explicit OpenConnections(int perPeer)
        : m_perPeer(perPeer)
    {}

    /// Takes the connection in, unless its peer holds its share or closeAll() has been called.
    [[nodiscard]] bool admit(socket_t socket, const std::string &peer);
    /// Before the socket is closed, so that closeAll() never touches a number used again. Closes
    /// it.
    void close(socket_t socket, const std::string &peer);
    /// Ends the reads and writes of every connection admitted, and admits none from now on.
    void closeAll();

private:
    std::mutex m_mutex;
    const int m_perPeer;
    bool m_isClosed = false;
    std::map<std::string, int> m_peers;
    std::set<socket_t> m_sockets;
};

/// A connection whose head has arrived, or that has sent as much of it as may wait, with what it
/// has sent so far.
struct Arrival
{
    socket_t socket = INVALID_SOCKET;
    /// The address of the peer, without its port.
    std::string peer;
    int peerPort = 0;
    RequestTimes::Clock::time_point accepted;
    std::string received;
};

/// The numeric address and port of one end of the socket.
void describeEnd(socket_t socket, bool isPeer, std::string &address, int &port);

/// One client's connection, which the server reads and writes under the deadlines of its
/// RequestTimes: the head by a time from its acceptance, the body by a time from the end of the
/// head, each lengthened only by what arrives, and every read and write within a time of its own.
/// A time for each read alone would let a client that trickles keep its thread for ever.
class ClientConnection final : public httplib::Stream
{
public:
    using Clock = RequestTimes::Clock;

    ClientConnection(Arrival arrival, const RequestTimes &times);

    const std::string &peer() const { return m_arrival.peer; }
    /// From now on the body's time runs.
    void headIsRead();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *data, size_t size) override;
    ssize_t write(const char *data, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_arrival.socket; }

private:
    bool waitFor(short events) const;
    Clock::time_point readDeadline() const;
    bool hasBuffered() const { return m_read < m_arrival.received.size(); }

    /// Its `received` is the buffer that reads are given from.
    Arrival m_arrival;
    const RequestTimes &m_times;
    /// Of the head until it is read, then of the body.
    qint64 m_received;
    std::optional<Clock::time_point> m_bodyBegun;
    size_t m_read = 0;
};

} // namespace ql
