#pragma once

#include <array>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <httplib.h>

namespace ql {

/// The connections that a server has open. No peer may hold more than its share, so that one host
/// cannot take every thread, and closing cuts them all at once, whatever each is waiting for.
class OpenConnections
{
public:
    explicit OpenConnections(int perPeer)
        : m_perPeer(perPeer)
    {}

    /// Takes the connection in, unless its peer holds its share or closeAll() has been called.
    [[nodiscard]] bool admit(socket_t socket, const std::string &peer);
    /// Before the socket is closed, so that closeAll() never touches a number used again.
    void release(socket_t socket, const std::string &peer);
    /// Ends the reads and writes of every connection admitted, and admits none from now on.
    void closeAll();

private:
    std::mutex m_mutex;
    const int m_perPeer;
    bool m_isClosed = false;
    std::map<std::string, int> m_peers;
    std::set<socket_t> m_sockets;
};

/// One client's connection, which the server reads and writes under deadlines: the whole head of
/// the request must arrive within one time, and each later read or write within another. A time
/// for each read alone would let a client that trickles a header line now and then keep its
/// thread for ever.
class ClientConnection final : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    ClientConnection(socket_t socket, Clock::duration headTime, Clock::duration transferTime);

    /// The address of the peer, without its port.
    const std::string &peer() const { return m_peer; }
    /// From now on each read has the transfer time of its own.
    void headIsRead() { m_headDeadline.reset(); }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *data, size_t size) override;
    ssize_t write(const char *data, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    bool waitFor(short events) const;

    socket_t m_socket;
    std::string m_peer;
    int m_peerPort = 0;
    std::optional<Clock::time_point> m_headDeadline;
    Clock::duration m_transferTime;
    std::array<char, 4096> m_buffer{};
    size_t m_read = 0;
    size_t m_filled = 0;
};

} // namespace ql
