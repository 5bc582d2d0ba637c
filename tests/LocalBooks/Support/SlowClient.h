#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace ql::test {

/// A client that sends the head of a request a line at a time, one now and then, and never ends
/// it. With no lines at all it is an idle connection.
class SlowClient
{
public:
    SlowClient(quint16 port, std::chrono::milliseconds interval, bool sendsLines = true,
               const QHostAddress &from = QHostAddress::LocalHost);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

private:
    void sendLine();

    QTcpSocket m_socket;
    QTimer m_timer;
    quint16 m_port;
    int m_lines = 0;
};

} // namespace ql::test
