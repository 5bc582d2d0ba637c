/*
 * Accepts connections and gathers their heads on a single thread built around poll(). Each round
 * of run() watches the stop event, the listening socket and the waiting connections, and wakes no
 * later than the nearest deadline. A connection with a whole head goes to m_handOver, while one
 * that has closed or is late goes to OpenConnections::close(). The list of waiting connections is
 * local to that thread and needs no lock; the destructor reaches the thread through m_stop.
 */
#include "LocalBooks/Wifi/WaitingRoom.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ql {

namespace {

using Clock = RequestTimes::Clock;

/// The end of a request's head.
constexpr std::string_view headEnd = "\r\n\r\n";
/// A head this long goes on to be served as it is, and the server's parser refuses it or reads
/// the rest under the same deadline.
constexpr size_t mostHeld = 16 << 10;
constexpr size_t readSize = 4096;
/// How long accepting rests when the process has no file left to give a connection. Those that
/// arrive meanwhile wait in the socket's queue.
constexpr std::chrono::milliseconds restWhenOutOfFiles(50);

std::optional<Clock::time_point> earlier(std::optional<Clock::time_point> one,
                                         Clock::time_point other)
{
    return one ? std::min(*one, other) : other;
}

int millisecondsUntil(std::optional<Clock::time_point> moment)
{
    // For poll(), -1 means to wait without a limit, and 0, for a moment already past, to return at
    // once.
    if (!moment)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*moment - Clock::now());
    return int(std::max<qint64>(0, left.count()));
}

} // namespace

/// One connection that has not yet sent its head whole.
class WaitingRoom::Waiting
{
public:
    explicit Waiting(Arrival arrival)
        : m_arrival(std::move(arrival))
    {}

    socket_t socket() const { return m_arrival.socket; }
    const std::string &peer() const { return m_arrival.peer; }

    Clock::time_point deadline(const RequestTimes &times) const
    {
        // Worked out at each call, since every byte received moves the deadline.
        return times.headDeadline(m_arrival.accepted, qint64(m_arrival.received.size()));
    }

    enum class Read { Waiting, HeadIsWhole, Closed };

    /// Takes in what has arrived, without waiting.
    Read readAvailable()
    {
        std::string &received = m_arrival.received;
        const size_t before = received.size();
        received.resize(before + readSize);
        const ssize_t got = recv(socket(), received.data() + before, readSize, MSG_DONTWAIT);
        // The string grew by a full readSize for recv(), and is cut back to what came. A result of
        // -1 counts as 0 bytes.
        received.resize(before + size_t(std::max<ssize_t>(0, got)));
        // 0 means that the peer has ended its side. EAGAIN and EINTR only mean that there is
        // nothing to take now, so the connection goes on waiting.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
            return Read::Closed;
        // The end may straddle two reads.
        const size_t from = before < headEnd.size() ? 0 : before - headEnd.size();
        // With 100 bytes held before, the search starts at 96, so an end whose first three
        // characters came with the last read is still found.
        const bool isWhole = received.find(headEnd, from) != std::string::npos;
        return isWhole || received.size() >= mostHeld ? Read::HeadIsWhole : Read::Waiting;
    }

    // Leaves this object without its arrival, so run() does not keep it after the handover.
    Arrival &&arrival() { return std::move(m_arrival); }

private:
    Arrival m_arrival;
};

WaitingRoom::WaitingRoom(socket_t listening, OpenConnections &connections,
                         const RequestTimes &times, Handover handOver)
    : m_listening(listening)
    , m_connections(connections)
    , m_times(times)
    , m_handOver(std::move(handOver))
    , m_stop(eventfd(0, EFD_CLOEXEC))
    , m_thread([this] { run(); })
{
    fcntl(m_listening, F_SETFL, fcntl(m_listening, F_GETFL) | O_NONBLOCK);
}

WaitingRoom::~WaitingRoom()
{
    const uint64_t once = 1;
    // An eventfd takes an 8-byte number. Nothing reads it back, so m_stop stays readable until the
    // thread has seen it.
    [[maybe_unused]] const ssize_t written = ::write(m_stop, &once, sizeof once);
    m_thread.join();
    ::close(m_stop);
}

void WaitingRoom::run()
{
    std::vector<Waiting> waiting;
    std::vector<pollfd> watched;
    std::optional<Clock::time_point> restsUntil;
    for (;;) {
        const bool isAccepting = !restsUntil || *restsUntil <= Clock::now();
        // poll() passes over a descriptor of -1, so the places stay fixed while accepting rests: 0
        // for the stop event, 1 for the listening socket, connections from 2. Watching the
        // listening socket during a rest would make poll() return at once, again and again.
        watched.assign({{.fd = m_stop, .events = POLLIN, .revents = 0},
                        {.fd = isAccepting ? m_listening : -1, .events = POLLIN, .revents = 0}});
        std::optional<Clock::time_point> wakeUp = isAccepting ? std::nullopt : restsUntil;
        for (const Waiting &connection : waiting) {
            watched.push_back({.fd = connection.socket(), .events = POLLIN, .revents = 0});
            wakeUp = earlier(wakeUp, connection.deadline(m_times));
        }
        if (poll(watched.data(), watched.size(), millisecondsUntil(wakeUp)) < 0 && errno != EINTR)
            break;
        if (watched[0].revents != 0)
            break;

        std::vector<Waiting> still;
        const Clock::time_point now = Clock::now();
        for (size_t index = 0; index < waiting.size(); ++index) {
            Waiting &connection = waiting[index];
            Waiting::Read read = Waiting::Read::Waiting;
            // The list has not changed since watched was filled, so connection 0 matches entry 2.
            if (watched[index + 2].revents != 0)
                read = connection.readAvailable();
            // Tested before the deadline, so a head that is completed in this round is handed on
            // even if its time has just run out.
            if (read == Waiting::Read::HeadIsWhole)
                m_handOver(connection.arrival());
            else if (read == Waiting::Read::Closed || connection.deadline(m_times) <= now)
                m_connections.close(connection.socket(), connection.peer());
            else
                still.push_back(std::move(connection));
        }
        waiting = std::move(still);

        // Comes after the loop, because connections added earlier would have no entry in watched.
        if (watched[1].revents != 0 && !acceptAll(waiting))
            restsUntil = Clock::now() + restWhenOutOfFiles;
    }
    for (const Waiting &connection : waiting)
        m_connections.close(connection.socket(), connection.peer());
}

/// False when the process has run out of files.
bool WaitingRoom::acceptAll(std::vector<Waiting> &waiting)
{
    for (;;) {
        const socket_t socket = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        // Other errors, such as an empty queue, end the round without a rest, and poll() tells
        // when there is more to accept.
        if (socket == INVALID_SOCKET)
            return errno != EMFILE && errno != ENFILE;
        Arrival arrival{.socket = socket, .accepted = Clock::now()};
        // Needed before admit(), which counts by peer.
        describeEnd(socket, true, arrival.peer, arrival.peerPort);
        // A refused socket is closed directly: OpenConnections::close() would lower a count that
        // admit() never raised.
        if (m_connections.admit(socket, arrival.peer))
            waiting.emplace_back(std::move(arrival));
        else
            ::close(socket);
    }
}

} // namespace ql
