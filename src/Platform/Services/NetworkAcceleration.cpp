#include "Platform/Services/NetworkAcceleration.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QSet>
#include <QUrl>

namespace ql::NetworkAcceleration {

namespace {

QSet<QString> hostNames;

} // namespace

void start(const QStringList &servers)
{
    for (const QString &server : servers) {
        const QString host = QUrl(server).host();
        if (!host.isEmpty() && QHostAddress(host).isNull())
            hostNames.insert(host);
    }
    activate();
}

void activate()
{
    // The answers stay in Qt's cache, which the sockets ask first.
    for (const QString &name : std::as_const(hostNames))
        QHostInfo::lookupHost(name, [](const QHostInfo &) {});
}

void stop()
{
    hostNames.clear();
}

} // namespace ql::NetworkAcceleration
