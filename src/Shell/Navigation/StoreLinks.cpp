/*
 * Decides where an address may go and what is added to it on the way. The two page builders put an
 * address through isStoreAddress first and append the client key, token and version only if it
 * passes; any other address comes back unchanged. openAd chooses by the ad's target: a store page
 * goes through adPageAddress to the application's delegate, a browser page goes to the system
 * after isWebAddress.
 */
#include "Shell/Navigation/StoreLinks.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Ads/Adv.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QDesktopServices>

namespace ql::StoreLinks {

namespace {

QString userToken()
{
    // Null when no user is cached; the page builders add the tk pair even then.
    const UserPtr user = UserManager2::cachedUser();
    return user ? user->tk : QString();
}

/// The client's pairs follow the address's own query, if it has one.
QString withPairs(const QString &address, const QString &pairs)
{
    // With the pair x=1, /list becomes /list?x=1, and /list?id=3 becomes /list?id=3&x=1.
    return address + (address.contains('?') ? '&' : '?') + pairs;
}

int defaultPort(const QUrl &address)
{
    return address.scheme() == "https" ? 443 : 80;
}

} // namespace

bool isStoreAddress(const QUrl &address)
{
    const QUrl store(Config::storeHost());
    // A missing port counts as the scheme's default, so https with :443 equals https without a
    // port.
    return address.isValid() && !address.host().isEmpty() && address.scheme() == store.scheme()
           && address.host() == store.host()
           && address.port(defaultPort(address)) == store.port(defaultPort(store));
}

bool isWebAddress(const QUrl &address)
{
    return address.isValid() && (address.scheme() == "http" || address.scheme() == "https");
}

QString adPageAddress(const QString &address)
{
    if (!isStoreAddress(QUrl(address)))
        return address;
    return withPairs(address, QStringLiteral("ak=%1&tk=%2&vsn=%3&lw=ul&ism=1&sc=&msc=")
                                  .arg(Config::clientKey(), encodedURLParameterString(userToken()),
                                       ConfigDefine::appVersionCode()));
}

QString headerPageAddress(const QString &address)
{
    if (!isStoreAddress(QUrl(address)))
        return address;
    const bool traditional =
        AppSetting::sharedAppSetting().appLanguage() == AppLanguage::TraditionalChinese;
    // One arg call fills all the places in a single pass, so a %2 inside the encoded token is not
    // taken for a place marker.
    return withPairs(
        address,
        QStringLiteral("&ak=%1&lw=ul&ism=1&sc=&msc=&vsn=%2&tk=%3&isft=%4&apptype=%5&cid=%6")
            .arg(Config::clientKey(), ConfigDefine::appVersionCode(),
                 encodedURLParameterString(userToken()), QString::number(traditional ? 1 : 0),
                 ConfigDefine::appType(), QString::number(ConfigDefine::channelID())));
}

void openAd(const Adv &ad)
{
    const QUrl address(ad.vcGoUrl);
    switch (ad.isGo) {
    case AdvTarget::Browser:
        // Only web pages leave for the system; any other scheme could start a program.
        if (isWebAddress(address))
            QDesktopServices::openUrl(address);
        break;
    case AdvTarget::StorePage:
        QLGetAppDelegate().openStorePage(adPageAddress(ad.vcGoUrl));
        break;
    case AdvTarget::None:
        break;
    }
}

} // namespace ql::StoreLinks
