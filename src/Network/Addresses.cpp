#include "Network/Addresses.h"

#include "Foundation/Config/Config.h"

#include <QUrl>

namespace ql {

namespace {

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == "https" ? 443 : 80);
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https")
           && !url.host().isEmpty();
}

bool haveSameOrigin(const QUrl &first, const QUrl &second)
{
    return isWebAddress(first) && isWebAddress(second) && first.scheme() == second.scheme()
           && first.host() == second.host() && portOf(first) == portOf(second);
}

bool isStoreAddress(const QUrl &url)
{
    // Parsers disagree on where the host starts in an address with a user name.
    return url.userInfo().isEmpty() && haveSameOrigin(url, QUrl(Config::storeHost()));
}

} // namespace ql
