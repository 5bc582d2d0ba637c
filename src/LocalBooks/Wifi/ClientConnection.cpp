/*
 * Reads and writes one client's socket under deadlines, and counts the open connections of each
 * peer so that they can all be cut at once. A read first gives what had arrived before the
 * connection was handed over, and turns to the socket when that buffer is used up. Waiting goes
 * through waitFor(), which takes its deadline from readDeadline() for a read and from the transfer
 * time for a write. headIsRead() changes the read deadline from the head's to the body's, so it
 * belongs between the two.
 */
#include "LocalBooks/Wifi/ClientConnection.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ql {

namespace {

using std::chrono::milliseconds;

/// What one read from the socket takes at most. The request's lines are read a byte at a time.
constexpr size_t readSize = 4096;

} // namespace

// Leaves address and port as they were when either lookup fails, so a new Arrival then keeps its
// empty peer and port 0.
void describeEnd(socket_t socket, bool isPeer, std::string &address, int &port)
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

bool OpenConnections::admit(socket_t socket, const std::string &peer)
{
    const std::scoped_lock lock(m_mutex);
    int &held = m_peers[peer];
    if (m_isClosed || held >= m_perPeer) {
        // The lookup above has made an entry for an unknown peer, and a refusal must not leave it
        // behind with a count of 0.
        if (held == 0)
            m_peers.erase(peer);
        return false;
    }
    ++held;
    m_sockets.insert(socket);
    return true;
}

void OpenConnections::close(socket_t socket, const std::string &peer)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_sockets.erase(socket);
        // Relies on an earlier admit() for the same peer, or the count would fall to -1 and the
        // entry would stay.
        if (--m_peers[peer] == 0)
            m_peers.erase(peer);
    }
    shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void OpenConnections::closeAll()
{
    // Held to the end, so that no close() can give a socket's number back while the loop still
    // goes through the set.
    const std::scoped_lock lock(m_mutex);
    m_isClosed = true;
    // A waiting read or write then returns at once, and the socket stays open for its owner.
    for (const socket_t socket : m_sockets)
        shutdown(socket, SHUT_RDWR);
}

ClientConnection::ClientConnection(Arrival arrival, const RequestTimes &times)
    : m_arrival(std::move(arrival))
    , m_times(times)
    , m_received(qint64(m_arrival.received.size()))
{}

void ClientConnection::headIsRead()
{
    m_bodyBegun = Clock::now();
    // Body bytes that came along with the head are still in the buffer. read() counts them as it
    // gives them out, so the count starts at 0.
    m_received = 0;
}

bool ClientConnection::is_readable() const
{
    return hasBuffered() || waitFor(POLLIN);
}

bool ClientConnection::is_writable() const
{
    return waitFor(POLLOUT);
}

ssize_t ClientConnection::read(char *data, size_t size)
{
    std::string &buffer = m_arrival.received;
    if (!hasBuffered()) {
        if (!waitFor(POLLIN))
            return -1;
        buffer.resize(readSize);
        ssize_t received = 0;
        do
            received = recv(m_arrival.socket, buffer.data(), buffer.size(), 0);
        while (received < 0 && errno == EINTR);
        // Cut to what came, so an error or the end of the stream leaves the buffer empty.
        buffer.resize(size_t(std::max<ssize_t>(0, received)));
        m_read = 0;
        if (received <= 0)
            return received;
        // Head bytes count on arrival, body bytes when given out below. Counting a byte in both
        // places would lengthen its deadline twice.
        if (!m_bodyBegun)
            m_received += received;
    }
    // With 4096 bytes buffered and a size of 1000, this gives 1000 and leaves 3096 for the next
    // read.
    const size_t given = std::min(size, buffer.size() - m_read);
    std::memcpy(data, buffer.data() + m_read, given);
    m_read += given;
    if (m_bodyBegun)
        m_received += qint64(given);
    return ssize_t(given);
}

ssize_t ClientConnection::write(const char *data, size_t size)
{
    if (!waitFor(POLLOUT))
        return -1;
    // May send less than size, and the result tells how much. Without MSG_NOSIGNAL, a peer that
    // has gone would raise SIGPIPE, which by default ends the process.
    ssize_t sent = 0;
    do
        sent = send(m_arrival.socket, data, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void ClientConnection::get_remote_ip_and_port(std::string &ip, int &port) const
{
    ip = m_arrival.peer;
    port = m_arrival.peerPort;
}

void ClientConnection::get_local_ip_and_port(std::string &ip, int &port) const
{
    describeEnd(m_arrival.socket, false, ip, port);
}

ClientConnection::Clock::time_point ClientConnection::readDeadline() const
{
    // With the default times, 1000 bytes move the deadline from 20 to 22 seconds after acceptance,
    // and from 10000 bytes on it stays at 40.
    if (!m_bodyBegun)
        return m_times.headDeadline(m_arrival.accepted, m_received);
    // The nearer limit wins: after 5000 body bytes the body has 30 seconds, so a read that begins
    // at 28 waits 2 seconds, not 5.
    return std::min(Clock::now() + m_times.eachTransfer,
                    m_times.bodyDeadline(*m_bodyBegun, m_received));
}

/// Whether the socket is ready, or has failed, before the deadline that applies now.
bool ClientConnection::waitFor(short events) const
{
    const Clock::time_point deadline =
        events == POLLIN ? readDeadline() : Clock::now() + m_times.eachTransfer;
    pollfd watched{.fd = m_arrival.socket, .events = events, .revents = 0};
    for (;;) {
        // Worked out anew each round, so an interrupted poll() does not start the whole time
        // again. Rounding up keeps the last part of a millisecond from counting as 0.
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
