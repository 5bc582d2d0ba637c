#pragma once

#include "LocalServer/Options.h"

#include <memory>
#include <mutex>
#include <vector>

namespace ql::server {

class Listener;
class Site;

/// The content server, on loopback, and the outside services that it plays, each on an address of
/// its own (see Origin) and all on one port. Starting only opens the port: the database and the
/// catalogue wait for the first request, which runs on a thread of the server's own.
class Server
{
public:
    explicit Server(Options options);
    ~Server();

    /// Starts afresh if it is running. False when the data folder or the port cannot be had.
    [[nodiscard]] bool start();
    void stop();

    /// Scheme, host and port, without a trailing slash. Known once the server has started.
    QString baseUrl(Origin origin = Origin::Content) const;

private:
    bool bindUsualPort();
    bool bindAll(quint16 port);
    Response handle(const Request &request);

    const Options m_options;
    quint16 m_port = 0;
    std::mutex m_siteMutex;
    std::unique_ptr<Site> m_site;
    std::vector<std::unique_ptr<Listener>> m_listeners;
};

} // namespace ql::server
