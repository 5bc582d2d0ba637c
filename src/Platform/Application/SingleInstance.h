#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class QLocalServer;

namespace ql {

/// Keeps a home folder to one process. A later start hands its message to the first and ends.
/// The claim is a lock on the folder itself, which the system drops however the process ends.
class SingleInstance
{
public:
    enum class Role { First, HandedOver, Failed };

    SingleInstance();
    ~SingleInstance();
    Q_DISABLE_COPY_MOVE(SingleInstance)

    /// Claims the home, or delivers the message, one line, to the process that has it. Waits for
    /// a process that is just starting or ending.
    [[nodiscard]] Role claimOrHandOver(const QByteArray &message);

    /// In the first process: called with the message of each later start.
    std::function<void(const QByteArray &message)> onMessage;

private:
    QString socketPath() const;
    void listen();
    bool handOver(const QByteArray &message) const;

    const int m_homeDescriptor;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace ql
