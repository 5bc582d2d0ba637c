#pragma once

#include "LocalServer/Http/Message.h"

#include <functional>
#include <memory>

namespace ql::server {

/// The HTTP side of the server: listens on one loopback address and calls the handler, on threads
/// of its own, once for each request. Destroying it cuts the open connections and waits for
/// running handlers and streams.
class Listener
{
public:
    using Handler = std::function<Response(const Request &)>;

    Listener();
    ~Listener();

    /// From here on connections are taken, and wait for serve(). Requests are marked as having
    /// come to `origin`, whose address this listens on.
    [[nodiscard]] bool bind(Origin origin, quint16 port);
    void serve(Handler handler);

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};

} // namespace ql::server
