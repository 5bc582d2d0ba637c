/*
 * Escapes parameters and joins server-given paths to a site, refusing results that leave it.
 */
#include "Partners/PartnerAddresses.h"

#include <QUrl>

namespace ql {

// "a b&c" becomes "a%20b&c".
QString escapedParameter(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "!*'();:@&=+$,/?[]~"));
}

// Compares the parsed parts, because a plain prefix test would accept ".other.host/" or ":81/"
// appended to the site.
bool isOnSite(const QString &address, const QString &site)
{
    const QUrl url(address, QUrl::StrictMode);
    const QUrl base(site);
    return url.isValid() && base.isValid() && url.scheme() == base.scheme()
           && url.host() == base.host() && url.port() == base.port() && url.userInfo().isEmpty();
}

std::optional<QString> siteAddress(const QString &site, const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString address = site + path;
    if (!isOnSite(address, site))
        return std::nullopt;
    return address;
}

} // namespace ql
