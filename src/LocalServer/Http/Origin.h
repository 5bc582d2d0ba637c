#pragma once

#include <QString>

namespace ql::server {

/// The services that the server plays, each on a loopback address of its own and all on one port.
/// Browsers and cookie jars tell sites apart by host, not by port, so each outside service gets a
/// host of its own.
enum class Origin {
    /// The content server and the store's pages.
    Content,
    /// The open web: the search engines and the sites whose files they find.
    OpenWeb,
    WoRead,
    HeRead,
};

inline constexpr Origin allOrigins[] = {Origin::Content, Origin::OpenWeb, Origin::WoRead,
                                        Origin::HeRead};

/// The loopback address that the origin listens on.
const char *hostOf(Origin origin);

/// Scheme, host and port, without a trailing slash.
QString baseUrl(Origin origin, quint16 port);

} // namespace ql::server
