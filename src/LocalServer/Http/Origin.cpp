/*
 * Gives each origin its fixed loopback address and builds base URLs from the same table.
 */
#include "LocalServer/Http/Origin.h"

namespace ql::server {

const char *hostOf(Origin origin)
{
    switch (origin) {
    case Origin::Content:
        return "127.0.0.1";
    case Origin::WoRead:
        return "127.0.0.2";
    case Origin::HeRead:
        return "127.0.0.3";
    case Origin::OpenWeb:
        return "127.0.0.4";
    }
    // Only a value outside the enum gets here.
    return "127.0.0.1";
}

QString baseUrl(Origin origin, quint16 port)
{
    return QString("http://%1:%2").arg(QLatin1String(hostOf(origin))).arg(port);
}

} // namespace ql::server
