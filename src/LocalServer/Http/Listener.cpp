#include "LocalServer/Http/Listener.h"

#include <QSet>
#include <QThreadPool>

#include <httplib.h>

#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ql::server {

namespace {

constexpr int maxConnections = 32;
constexpr size_t maxBodySize = 1 << 20;

/// Starts threads as connections arrive, where the library's own pool starts them all at once.
class LazyPool : public httplib::TaskQueue
{
public:
    LazyPool() { m_pool.setMaxThreadCount(maxConnections); }

    void enqueue(std::function<void()> task) override { m_pool.start(std::move(task)); }
    void shutdown() override { m_pool.waitForDone(); }

private:
    QThreadPool m_pool;
};

Request toRequest(const httplib::Request &http, const QByteArray &body)
{
    Request request{.path = QString::fromStdString(http.path)};
    if (const size_t query = http.target.find('?'); query != std::string::npos)
        request.addForm(QByteArray::fromStdString(http.target.substr(query + 1)));
    request.addForm(body);
    request.body = body;
    return request;
}

void write(const Response &response, httplib::Response &http)
{
    // Left unset, a success becomes 200 or, for a range, 206.
    if (response.status != 200)
        http.status = response.status;
    http.set_content(response.body.constData(), size_t(response.body.size()),
                     response.contentType.toStdString());
}

} // namespace

class Listener::Engine : public httplib::Server
{
public:
    Engine()
    {
        new_task_queue = [] { return new LazyPool; };
        set_tcp_nodelay(true);
        set_payload_max_length(maxBodySize);
        // The default would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    }

    ~Engine() override
    {
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        if (listening == INVALID_SOCKET)
            return;
        ::shutdown(listening, SHUT_RDWR);
        cutConnections();
        if (m_thread.joinable())
            m_thread.join();
        ::close(listening);
    }

    bool bind(quint16 port)
    {
        // The library's backlog of five would make a burst of requests wait a second.
        return bind_to_port("127.0.0.1", port) && ::listen(svr_sock_, SOMAXCONN) == 0;
    }

    void serve(const Listener::Handler &handler)
    {
        Get(".*", [handler](const httplib::Request &request, httplib::Response &response) {
            write(handler(toRequest(request, {})), response);
        });
        Post(".*", [handler](const httplib::Request &request, httplib::Response &response,
                             const httplib::ContentReader &read) {
            QByteArray body;
            const bool complete = read([&body](const char *data, size_t size) {
                return size_t(body.append(data, qsizetype(size)).size()) <= maxBodySize;
            });
            write(complete ? handler(toRequest(request, body)) : Response::error(400), response);
        });
        m_thread = std::thread([this] { listen_after_bind(); });
    }

private:
    /// One request for each connection, with the socket on record: the library would keep an idle
    /// connection, and so the end of the program, waiting for five seconds.
    bool process_and_close_socket(socket_t socket) override
    {
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        const bool answered = remember(socket) && answerOneRequest(socket);
        forget(socket);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return answered;
    }

    bool answerOneRequest(socket_t socket)
    {
        return httplib::detail::process_client_socket(
            socket, read_timeout_sec_, 0, write_timeout_sec_, 0, [this](httplib::Stream &stream) {
                bool closed = false;
                return process_request(stream, true, closed, [](httplib::Request &request) {
                    // On loopback, compressing costs more than it saves.
                    request.headers.erase("Accept-Encoding");
                });
            });
    }

    bool remember(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_connections.insert(socket);
        return svr_sock_ != INVALID_SOCKET;
    }

    void forget(socket_t socket)
    {
        const std::lock_guard lock(m_mutex);
        m_connections.remove(socket);
    }

    void cutConnections()
    {
        const std::lock_guard lock(m_mutex);
        for (const socket_t socket : std::as_const(m_connections))
            ::shutdown(socket, SHUT_RDWR);
    }

    std::thread m_thread;
    std::mutex m_mutex;
    QSet<socket_t> m_connections;
};

Listener::Listener()
    : m_engine(std::make_unique<Engine>())
{}

Listener::~Listener() = default;

bool Listener::bind(quint16 port)
{
    return m_engine->bind(port);
}

void Listener::serve(Handler handler)
{
    m_engine->serve(handler);
}

} // namespace ql::server
