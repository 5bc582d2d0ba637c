#pragma once

#include "LocalServer/Http/Message.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace ql::server {

/// Where the operator's stand-in, on its own origin, takes the text messages of the device.
inline constexpr QLatin1String kCarrierMessagePath("/carrier/sms");

struct Options
{
    /// Holds everything that the server stores. It is made when missing.
    QString dataFolder;

    /// Empty for the sample books and whatever lies in "catalogue" below the data folder.
    QString catalogueFolder;

    /// Zero for the port that this data folder had last time, or a free one.
    quint16 port = 0;

    bool servesAds = false;
    /// The ad network's native ads at "/native-ads". Off, it has none to give.
    bool servesNativeAds = false;

    /// A new account is offered its gift. Off, it counts as claimed, so that no pop-up greets the
    /// account; tests leave it off unless they look at the gift.
    bool offersNewUserGift = false;

    /// The WoRead service's application secret, which each passcode digests. Empty turns the
    /// service off: every call is refused.
    QString woReadSecret;
    /// The number that the HeRead site's sign-in messages go to.
    QString heReadServiceNumber;

    /// Called on the server's threads.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    /// Sees each request first, on the server's threads, and may answer in the server's place.
    std::function<std::optional<Response>(const Request &)> intercept;
};

} // namespace ql::server
