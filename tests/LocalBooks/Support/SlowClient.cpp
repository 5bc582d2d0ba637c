/*
 * Plays two clients that keep a server waiting: one stretches the head of its request, the other
 * the body of an upload. Timers drive the writing through the event loop, so a test must keep that
 * loop running.
 */
#include "LocalBooks/Support/SlowClient.h"

namespace ql::test {

SlowClient::SlowClient(quint16 port, std::chrono::milliseconds interval, bool sendsLines,
                       const QHostAddress &from)
    : m_port(port)
{
    m_socket.bind(from);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!sendsLines)
        return;
    // The timer is the context of both connections. It is declared after the socket and so
    // destroyed first, which ends the connections before the socket goes.
    QObject::connect(&m_socket, &QTcpSocket::connected, &m_timer, [this] { sendLine(); });
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { sendLine(); });
    m_timer.start(interval);
}

void SlowClient::sendLine()
{
    if (!isConnected())
        return m_timer.stop();
    // The first call sends the request line and the host; the second sends X-Line-2. No blank line
    // follows, so the head stays open.
    if (m_lines++ == 0)
        m_socket.write(QString("GET / HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n").arg(m_port).toUtf8());
    else
        m_socket.write(QString("X-Line-%1: waiting\r\n").arg(m_lines).toUtf8());
}

TricklingUpload::TricklingUpload(quint16 port, std::chrono::milliseconds interval,
                                 qint64 declaredSize, const QHostAddress &from)
{
    m_socket.bind(from);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // Qt buffers what is written while the socket is connecting. The part's header after the first
    // blank line already counts towards declaredSize.
    m_socket.write(QString("POST /upload HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n"
                           "Content-Length: %2\r\nExpect: 100-continue\r\n"
                           "Content-Type: multipart/form-data; boundary=B\r\n\r\n"
                           "--B\r\nContent-Disposition: form-data; name=\"f\"; "
                           "filename=\"a.txt\"\r\n\r\n")
                       .arg(port)
                       .arg(declaredSize)
                       .toUtf8());
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (!isConnected())
            return m_timer.stop();
        m_socket.write("x");
    });
    m_timer.start(interval);
}

namespace {

constexpr QByteArrayView goOn = "HTTP/1.1 100 Continue\r\n\r\n";

} // namespace

bool TricklingUpload::isServed()
{
    m_received += m_socket.readAll();
    return m_received.startsWith(goOn);
}

std::optional<QByteArray> TricklingUpload::answer()
{
    // Shares its buffer with isServed, so bytes read by either call are kept for the other.
    m_received += m_socket.readAll();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return std::nullopt;
    return m_received.startsWith(goOn) ? m_received.sliced(goOn.size()) : m_received;
}

} // namespace ql::test
