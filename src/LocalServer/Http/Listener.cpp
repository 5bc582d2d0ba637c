#include "LocalServer/Http/Listener.h"

#include <QSet>
#include <QThreadPool>

#include <httplib.h>

#include <atomic>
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

Request::Method methodOf(const httplib::Request &http)
{
    if (http.method == "HEAD")
        return Request::Method::Head;
    return http.method == "POST" ? Request::Method::Post : Request::Method::Get;
}

Request toRequest(Origin origin, const httplib::Request &http, const QByteArray &body)
{
    Request request{
        .method = methodOf(http), .origin = origin, .path = QString::fromStdString(http.path)};
    if (const size_t query = http.target.find('?'); query != std::string::npos)
        request.addForm(QByteArray::fromStdString(http.target.substr(query + 1)));
    request.addForm(body);
    request.body = body;
    for (const auto &[name, value] : http.headers) {
        request.headers.insert(QByteArray::fromStdString(name).toLower(),
                               QByteArray::fromStdString(value));
    }
    return request;
}

/// Hands a stream's pieces to the library while the server still runs.
bool writeStream(const Stream &stream, qint64 offset, qint64 length, httplib::DataSink &sink,
                 const std::atomic<bool> &stopping)
{
    qint64 written = 0;
    const Sink pieces = [&](const QByteArray &piece) {
        if (stopping || !sink.is_writable())
            return false;
        if (piece.isEmpty())
            return true;
        written += piece.size();
        return sink.write(piece.constData(), size_t(piece.size()));
    };
    // A writer that says it went on but wrote nothing would be called again without end.
    return stream.write(offset, length, pieces) && written > 0;
}

void write(const Response &response, httplib::Response &http, const std::atomic<bool> &stopping)
{
    http.status = response.status;
    for (const auto &[name, value] : response.headers)
        http.set_header(name.toStdString(), value.toStdString());
    const std::string type = response.contentType.toStdString();
    if (!response.stream) {
        http.set_content(response.body.constData(), size_t(response.body.size()), type);
        return;
    }
    const std::shared_ptr<const Stream> stream = response.stream;
    if (stream->length) {
        http.set_content_provider(
            size_t(*stream->length), type,
            [stream, &stopping](size_t offset, size_t length, httplib::DataSink &sink) {
                return writeStream(*stream, qint64(offset), qint64(length), sink, stopping);
            });
        return;
    }
    http.set_chunked_content_provider(
        type, [stream, &stopping](size_t offset, httplib::DataSink &sink) {
            if (!writeStream(*stream, qint64(offset), -1, sink, stopping))
                return false;
            sink.done();
            return true;
        });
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
        m_stopping = true;
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        if (listening == INVALID_SOCKET)
            return;
        ::shutdown(listening, SHUT_RDWR);
        cutConnections();
        if (m_thread.joinable())
            m_thread.join();
        ::close(listening);
    }

    bool bind(Origin origin, quint16 port)
    {
        m_origin = origin;
        // The library's backlog of five would make a burst of requests wait a second.
        return bind_to_port(hostOf(origin), port) && ::listen(svr_sock_, SOMAXCONN) == 0;
    }

    void serve(const Listener::Handler &handler)
    {
        // The library answers HEAD with the GET handler and leaves the body out.
        Get(".*", [this, handler](const httplib::Request &request, httplib::Response &response) {
            write(handler(toRequest(m_origin, request, {})), response, m_stopping);
        });
        Post(".*", [this, handler](const httplib::Request &request, httplib::Response &response,
                                   const httplib::ContentReader &read) {
            QByteArray body;
            const bool complete = read([&body](const char *data, size_t size) {
                return size_t(body.append(data, qsizetype(size)).size()) <= maxBodySize;
            });
            write(complete ? handler(toRequest(m_origin, request, body)) : Response::error(400),
                  response, m_stopping);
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
                    // Ranges are the handlers' to answer (see ranged()), with If-Range, which
                    // the library would ignore.
                    request.ranges.clear();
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

    Origin m_origin = Origin::Content;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
    std::mutex m_mutex;
    QSet<socket_t> m_connections;
};

Listener::Listener()
    : m_engine(std::make_unique<Engine>())
{}

Listener::~Listener() = default;

bool Listener::bind(Origin origin, quint16 port)
{
    return m_engine->bind(origin, port);
}

void Listener::serve(Handler handler)
{
    m_engine->serve(handler);
}

} // namespace ql::server
