/*
 * Decides by a lock on the home folder whether this process is the first, and passes a message to
 * the holder if not. claimOrHandOver() alternates between trying the lock and trying the socket
 * until one works or time runs out. The first process listens and answers each line with a
 * newline, which handOver() takes as the receipt.
 */
#include "Platform/Application/SingleInstance.h"

#include "Platform/Core/Home.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ql {

namespace {

constexpr int patienceMs = 20'000;
constexpr int retryDelayMs = 50;

} // namespace

SingleInstance::SingleInstance()
    : m_homeDescriptor(open(QFile::encodeName(Home::path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{}

SingleInstance::~SingleInstance()
{
    // The socket's path leads through the descriptor, so the server must go while that is open.
    // Closing it then releases the lock.
    m_server.reset();
    if (m_homeDescriptor >= 0)
        close(m_homeDescriptor);
}

SingleInstance::Role SingleInstance::claimOrHandOver(const QByteArray &message)
{
    const QDeadlineTimer deadline(patienceMs);
    // If the home could not be opened, this fails at once without waiting.
    while (m_homeDescriptor >= 0 && !deadline.hasExpired()) {
        // A file system without locks fails in some other way, and must not keep the user out.
        if (flock(m_homeDescriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
            listen();
            return Role::First;
        }
        if (handOver(message))
            return Role::HandedOver;
        // The holder may not be listening yet, or may be about to release the lock, so both are
        // tried again.
        QThread::msleep(retryDelayMs);
    }
    return Role::Failed;
}

// The path works only inside this process, as it names the process's own descriptor.
QString SingleInstance::socketPath() const
{
    // A socket's address holds about a hundred bytes, which the home's own path may exceed.
    return QString("/proc/self/fd/%1/instance.socket").arg(m_homeDescriptor);
}

void SingleInstance::listen()
{
    // A socket file left by a process that crashed would make listen() fail.
    QLocalServer::removeServer(socketPath());
    m_server = std::make_unique<QLocalServer>();
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        QLocalSocket *socket = m_server->nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // A line may arrive in pieces; the rest brings another readyRead.
            if (!socket->canReadLine())
                return;
            const QByteArray message = socket->readLine().chopped(1);
            // Answers before calling onMessage, so the later start need not wait for the handler.
            socket->putChar('\n');
            socket->flush();
            if (onMessage)
                onMessage(message);
        });
    });
    if (!m_server->listen(socketPath()))
        qWarning("Later starts cannot hand over: %s", qUtf8Printable(m_server->errorString()));
}

bool SingleInstance::handOver(const QByteArray &message) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(patienceMs))
        return false;
    socket.write(message + '\n');
    return socket.waitForReadyRead(patienceMs);
}

} // namespace ql
