/*
 * Keeps one site's cookies across runs by copying them between the jar and the keychain. The
 * constructor restores them; later changes start a timer whose timeout saves all of the site's
 * cookies in one entry, and `flush` does that without waiting.
 */
#include "Partners/HeRead/HeReadCookieJar.h"

#include "Platform/Keychain.h"

#include <QNetworkCookie>
#include <QUrl>

namespace ql {

namespace {

constexpr QLatin1String keychainAccount("HeCookie");
constexpr QLatin1String keychainService("quillane.heread");

} // namespace

HeReadCookieJar::HeReadCookieJar(const QString &site, QObject *parent)
    : QNetworkCookieJar(parent)
    , m_host(QUrl(site).host())
{
    // A zero interval fires once control is back in the event loop, so several changes made in one
    // go cause a single write.
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(0);
    m_saveSoon.callOnTimeout(this, [this] { save(); });
    restore();
}

bool HeReadCookieJar::setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url)
{
    const bool changed = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    if (changed)
        m_saveSoon.start();
    return changed;
}

// A pending save would be lost with the jar's timer, so this must run before the jar goes.
void HeReadCookieJar::flush()
{
    if (m_saveSoon.isActive()) {
        m_saveSoon.stop();
        save();
    }
}

bool HeReadCookieJar::isSiteCookie(const QNetworkCookie &cookie) const
{
    // For the host m.site.test the domain .site.test matches; ite.test does not, as the dot is
    // compared too. Without a host nothing matches.
    QString domain = cookie.domain();
    if (domain.startsWith('.'))
        domain.remove(0, 1);
    return !m_host.isEmpty() && (domain == m_host || m_host.endsWith('.' + domain));
}

void HeReadCookieJar::restore()
{
    const Result<QString> stored =
        KeychainStore::passwordForAccountService(keychainAccount, keychainService);
    if (!stored || stored->isEmpty())
        return;
    const QList<QNetworkCookie> live = allCookies();
    for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(stored->toUtf8())) {
        // A cookie already in the jar wins over a stored one of the same name, domain and path.
        const bool isLive = std::any_of(live.begin(), live.end(), [&](const QNetworkCookie &c) {
            return c.hasSameIdentifier(cookie);
        });
        if (isSiteCookie(cookie) && !isLive)
            insertCookie(cookie);
    }
}

void HeReadCookieJar::save()
{
    QByteArrayList lines;
    for (const QNetworkCookie &cookie : allCookies()) {
        // The full form keeps domain and path, which `restore` needs; cookies are parted by line
        // feeds, as `parseCookies` expects.
        if (isSiteCookie(cookie))
            lines.append(cookie.toRawForm(QNetworkCookie::Full));
    }
    (void)KeychainStore::storePasswordForAccountService(
        keychainAccount, QString::fromUtf8(lines.join('\n')), keychainService);
}

} // namespace ql
