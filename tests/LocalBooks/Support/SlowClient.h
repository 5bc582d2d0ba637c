#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <optional>

namespace ql::test {

/// A client that sends the head of a request a line at a time, one now and then, and never ends
/// it. With no lines at all it is an idle connection.
class SlowClient
{
public:
    SlowClient(quint16 port, std::chrono::milliseconds interval, bool sendsLines = true,
               const QHostAddress &from = QHostAddress::LocalHost);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool isConnecting() const
    {
        return m_socket.state() != QAbstractSocket::ConnectedState && !isClosed();
    }
    /// Once it has connected, whether it has been closed again.
    bool isClosed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }

private:
    void sendLine();

    QTcpSocket m_socket;
    QTimer m_timer;
    quint16 m_port;
    int m_lines = 0;
};

/// An upload of a file `a.txt` that sends its head whole, and then one byte of its body now and
/// then, never all that it declares. It asks to be told when the server goes on to read the body.
class TricklingUpload
{
public:
    TricklingUpload(quint16 port, std::chrono::milliseconds interval, qint64 declaredSize,
                    const QHostAddress &from = QHostAddress::LocalHost);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    /// Whether a thread of the server has taken the request.
    bool isServed();
    /// The answer after the interim one, once the server has closed the connection.
    /// Nothing before.
    std::optional<QByteArray> answer();

private:
    QTcpSocket m_socket;
    QTimer m_timer;
    QByteArray m_received;
};

} // namespace ql::test
