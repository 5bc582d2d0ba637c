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
    QObject::connect(&m_socket, &QTcpSocket::connected, &m_timer, [this] { sendLine(); });
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { sendLine(); });
    m_timer.start(interval);
}

void SlowClient::sendLine()
{
    if (!isConnected())
        return m_timer.stop();
    if (m_lines++ == 0)
        m_socket.write(QString("GET / HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n").arg(m_port).toUtf8());
    else
        m_socket.write(QString("X-Line-%1: waiting\r\n").arg(m_lines).toUtf8());
}

} // namespace ql::test
