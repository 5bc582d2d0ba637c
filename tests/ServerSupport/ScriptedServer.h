#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace ql::test {

/// A server that hangs until the test tells it what to say, byte for byte: for time-outs, cut-off
/// bodies and answers that come late. It runs in the main thread's event loop.
class ScriptedServer
{
public:
    /// Listens on the port, or on a free one if it is 0.
    explicit ScriptedServer(quint16 port = 0);

    QString url(const QString &path = {}) const;

    /// The bytes of each request that has begun to arrive, in order.
    QList<QByteArray> requests;

    /// Answers the request with that index, and closes its connection.
    void answer(qsizetype index, const QByteArray &body, int status = 200);

    /// Answers the request with a redirection to `location`.
    void redirect(qsizetype index, const QByteArray &location);

    /// Sends the start of a longer body and leaves the connection open.
    void answerPartly(qsizetype index, const QByteArray &start, qsizetype promisedSize);

    void close(qsizetype index);
    bool isConnected(qsizetype index) const;

private:
    void send(qsizetype index, int status, qsizetype size, const QByteArray &body);

    QTcpServer m_server;
    QList<QTcpSocket *> m_sockets;
};

} // namespace ql::test
