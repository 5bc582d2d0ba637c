#include "LocalBooks/Wifi/ClientConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace ql {

namespace {

using std::chrono::milliseconds;

/// The numeric address and port of one end of the socket.
void describe(socket_t socket, bool isPeer, std::string &address, int &port)
{
    sockaddr_storage end{};
    socklen_t length = sizeof end;
    auto *endAddress = reinterpret_cast<sockaddr *>(&end);
    const int got = isPeer ? getpeername(socket, endAddress, &length)
                           : getsockname(socket, endAddress, &length);
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (got != 0
        || getnameinfo(endAddress, length, host.data(), host.size(), service.data(), service.size(),
                       NI_NUMERICHOST | NI_NUMERICSERV)
               != 0)
        return;
    address = host.data();
    port = std::atoi(service.data());
}

} // namespace

bool OpenConnections::admit(socket_t socket, const std::string &peer)
{
    const std::scoped_lock lock(m_mutex);
    int &held = m_peers[peer];
    if (m_isClosed || held >= m_perPeer) {
        if (held == 0)
            m_peers.erase(peer);
        return false;
    }
    ++held;
    m_sockets.insert(socket);
    return true;
}

void OpenConnections::release(socket_t socket, const std::string &peer)
{
    const std::scoped_lock lock(m_mutex);
    m_sockets.erase(socket);
    if (--m_peers[peer] == 0)
        m_peers.erase(peer);
}

void OpenConnections::closeAll()
{
    const std::scoped_lock lock(m_mutex);
    m_isClosed = true;
    // A waiting read or write then returns at once, and the socket stays open for its owner.
    for (const socket_t socket : m_sockets)
        shutdown(socket, SHUT_RDWR);
}

ClientConnection::ClientConnection(socket_t socket, Clock::duration headTime,
                                   Clock::duration transferTime)
    : m_socket(socket)
    , m_headDeadline(Clock::now() + headTime)
    , m_transferTime(transferTime)
{
    describe(socket, true, m_peer, m_peerPort);
}

bool ClientConnection::is_readable() const
{
    return m_read < m_filled || waitFor(POLLIN);
}

bool ClientConnection::is_writable() const
{
    return waitFor(POLLOUT);
}

ssize_t ClientConnection::read(char *data, size_t size)
{
    // The request's lines are read a byte at a time.
    if (m_read == m_filled) {
        if (!waitFor(POLLIN))
            return -1;
        ssize_t received = 0;
        do
            received = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        while (received < 0 && errno == EINTR);
        if (received <= 0)
            return received;
        m_read = 0;
        m_filled = size_t(received);
    }
    const size_t given = std::min(size, m_filled - m_read);
    std::memcpy(data, m_buffer.data() + m_read, given);
    m_read += given;
    return ssize_t(given);
}

ssize_t ClientConnection::write(const char *data, size_t size)
{
    if (!waitFor(POLLOUT))
        return -1;
    ssize_t sent = 0;
    do
        sent = send(m_socket, data, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void ClientConnection::get_remote_ip_and_port(std::string &ip, int &port) const
{
    ip = m_peer;
    port = m_peerPort;
}

void ClientConnection::get_local_ip_and_port(std::string &ip, int &port) const
{
    describe(m_socket, false, ip, port);
}

/// Whether the socket is ready, or has failed, before the deadline that applies now.
bool ClientConnection::waitFor(short events) const
{
    const Clock::time_point deadline =
        m_headDeadline && events == POLLIN ? *m_headDeadline : Clock::now() + m_transferTime;
    pollfd watched{.fd = m_socket, .events = events, .revents = 0};
    for (;;) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        const int ready = poll(&watched, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace ql
