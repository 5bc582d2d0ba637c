/*
 * Plays an HTTP server on the local machine that answers only when a test tells it to. Incoming
 * bytes are gathered in one entry of requests per connection, and the same index picks the socket
 * to answer, so a test must see a request arrive before it replies.
 */
#include "ServerSupport/ScriptedServer.h"

namespace ql::test {

ScriptedServer::ScriptedServer(quint16 port)
{
    // Port 0 makes the system choose a free port, which url() reads back.
    if (!m_server.listen(QHostAddress::LocalHost, port))
        qFatal("The scripted server did not start");

    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        QTcpSocket *socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, &m_server, [this, socket] {
            // A connection gets its index with its first bytes, not on connecting. Both lists grow
            // together, and later pieces join the same entry.
            if (!m_sockets.contains(socket)) {
                m_sockets.append(socket);
                requests.emplace_back();
            }
            requests[m_sockets.indexOf(socket)] += socket->readAll();
        });
    });
}

QString ScriptedServer::url(const QString &path) const
{
    return QString("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
}

void ScriptedServer::answer(qsizetype index, const QByteArray &body, int status)
{
    send(index, status, body.size(), body);
    close(index);
}

void ScriptedServer::answerPartly(qsizetype index, const QByteArray &start, qsizetype promisedSize)
{
    // The connection stays open, so with a promisedSize above the size of start the client keeps
    // waiting for the rest until close().
    send(index, 200, promisedSize, start);
}

void ScriptedServer::close(qsizetype index)
{
    // Bytes already written are still sent before the socket closes, so answer() can call this
    // straight after send().
    m_sockets.at(index)->disconnectFromHost();
}

bool ScriptedServer::isConnected(qsizetype index) const
{
    return m_sockets.at(index)->state() == QTcpSocket::ConnectedState;
}

void ScriptedServer::redirect(qsizetype index, const QByteArray &location)
{
    m_sockets.at(index)->write("HTTP/1.1 302 Found\r\nLocation: " + location
                               + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    close(index);
}

void ScriptedServer::send(qsizetype index, int status, qsizetype size, const QByteArray &body)
{
    const QString head = "HTTP/1.1 %1 Scripted\r\nContent-Length: %2\r\nConnection: close\r\n\r\n";
    m_sockets.at(index)->write(head.arg(status).arg(size).toLatin1() + body);
}

} // namespace ql::test
