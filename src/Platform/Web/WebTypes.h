#pragma once

#include <QByteArray>
#include <QUrl>

namespace ql {

/// The scheme under which a book's own pages are served.
inline constexpr auto bookPageScheme = "itss";

struct WebResource
{
    QByteArray data;
    /// May end in ";charset=…".
    QByteArray mimeType;
};

/// Somewhere that a page wants to go. The host of the address is in lower case.
struct WebNavigation
{
    QUrl url;
    bool isMainFrame = true;
    bool isRedirect = false;
    /// Caused by the user's click, not by a script.
    bool isLinkClick = false;
    /// The address of a link of a foreign scheme as the page wrote it, with the capitals that `url`
    /// loses; empty when the engine did not tell.
    QString text;
};

enum class WebLoadError {
    /// Stopped with no newer load in its place.
    Cancelled,
    TimedOut,
    Failed,
};

} // namespace ql
