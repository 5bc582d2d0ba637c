#include "LocalServer/Server.h"

#include "LocalServer/Http/Listener.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace ql::server {

namespace {

// Below the ports that the system gives to outgoing connections, so that ours stays free.
constexpr int lowestPort = 20000;
constexpr int highestPort = 32767;
constexpr int portAttempts = 50;

bool makePrivateFolder(const QString &path)
{
    return QDir().mkpath(path)
           && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

Server::Server(Options options)
    : m_options(std::move(options))
{}

Server::~Server()
{
    stop();
}

bool Server::start()
{
    stop();
    if (!makePrivateFolder(m_options.dataFolder))
        return false;

    if (!(m_options.port != 0 ? bindAll(m_options.port) : bindUsualPort()))
        return false;
    for (const std::unique_ptr<Listener> &listener : m_listeners)
        listener->serve([this](const Request &request) { return handle(request); });
    return true;
}

void Server::stop()
{
    m_listeners.clear();
    m_site.reset();
}

QString Server::baseUrl(Origin origin) const
{
    return server::baseUrl(origin, m_port);
}

/// Every origin on the same port, or none.
bool Server::bindAll(quint16 port)
{
    m_listeners.clear();
    for (const Origin origin : allOrigins) {
        auto listener = std::make_unique<Listener>();
        if (!listener->bind(origin, port)) {
            m_listeners.clear();
            return false;
        }
        m_listeners.push_back(std::move(listener));
    }
    m_port = port;
    return true;
}

/// Clients keep addresses, of covers for instance, so a data folder keeps its port.
bool Server::bindUsualPort()
{
    QFile file(m_options.dataFolder + "/port");
    if (!file.open(QFile::ReadWrite))
        return false;
    const quint16 usual = file.readAll().trimmed().toUShort();
    if (usual != 0 && bindAll(usual))
        return true;

    for (int attempt = 0; attempt < portAttempts; ++attempt) {
        const auto port = quint16(QRandomGenerator::system()->bounded(lowestPort, highestPort + 1));
        if (bindAll(port))
            return file.resize(0) && file.write(QByteArray::number(port)) > 0;
    }
    return false;
}

Response Server::handle(const Request &request)
{
    if (m_options.intercept) {
        if (std::optional<Response> response = m_options.intercept(request))
            return *response;
    }

    // Each request is one transaction and runs alone, so a handler needs neither locks nor checks
    // of its statements: if one of them failed, nothing is kept and the answer is an error.
    const std::lock_guard lock(m_siteMutex);
    if (!m_site)
        m_site = std::make_unique<Site>(m_options, m_port);
    if (!m_site->isUsable()) {
        m_site.reset();
        return Response::error(503);
    }
    m_site->database().begin();
    const Response response = routes().dispatch(request, *m_site);
    return m_site->database().commit() ? response : Response::error(500);
}

} // namespace ql::server
