/*
 * Answers every configuration question by looking through three layers: overrides of this run, the
 * user's settings.ini, then the shipped COConfig list. value() does the search, and text(),
 * number() and flag() convert what it finds. The host functions build on text() and use an empty
 * address as a signal to fall back, in the end to the local server. That server's addresses arrive
 * through the run's overrides.
 */
#include "Foundation/Config/Config.h"

#include "Foundation/Config/PListUtils.h"
#include "Platform/Core/Home.h"

#include <mutex>

namespace ql::Config {

namespace {

struct Overrides
{
    // Read once, when overrides() is first called, and constant from then on, which is why value()
    // may read it without the lock.
    const QVariantMap ofUser = PListUtils::readList(Home::path() + "/settings.ini");
    // Guards ofThisRun alone.
    std::mutex mutex;
    QVariantMap ofThisRun;
};

Overrides &overrides()
{
    static Overrides instance;
    return instance;
}

constexpr QLatin1String kLocalServerAddressKey("localServerAddress");

QString configuredHost(const QString &key)
{
    QString address = text(key);
    while (address.endsWith('/'))
        address.chop(1);
    return address;
}

QString localServiceKey(LocalService service)
{
    switch (service) {
    case LocalService::OpenWeb:
        return "localOpenWebAddress";
    case LocalService::WoRead:
        return "localWoReadAddress";
    case LocalService::HeRead:
        return "localHeReadAddress";
    case LocalService::TextMessageCarrier:
        return "localTextMessageCarrierAddress";
    }
    return {};
}

QString configuredContentHost()
{
    return configuredHost(flag("isHttpTest") ? "contentTestHost" : "contentHost");
}

} // namespace

QVariant value(const QString &key)
{
    {
        const std::scoped_lock lock(overrides().mutex);
        const QVariant overridden = overrides().ofThisRun.value(key);
        if (overridden.isValid())
            return overridden;
    }
    // An entry in the user's file wins even when its text is empty, so an empty host there hides
    // the shipped one and triggers the fallback.
    return overrides().ofUser.value(key, PListUtils::valueByPListNameWithKey("COConfig", key));
}

QString text(const QString &key)
{
    const QVariant stored = value(key);
    // The file format reads an unquoted comma as a list.
    return stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(',')
                                                     : stored.toString();
}

int number(const QString &key)
{
    return value(key).toInt();
}

bool flag(const QString &key)
{
    return value(key).toBool();
}

void setForThisRun(const QString &key, const QVariant &value)
{
    const std::scoped_lock lock(overrides().mutex);
    overrides().ofThisRun.insert(key, value);
}

QString host(const QString &key)
{
    const QString address = configuredHost(key);
    return address.isEmpty() ? contentHost() : address;
}

QString contentHost()
{
    // While the local server is in use this stays empty until its address has been set.
    return usesLocalServer() ? configuredHost(kLocalServerAddressKey) : configuredContentHost();
}

QString storeHost()
{
    return host(flag("IsWebTest") ? "storeTestHost" : "storeHost");
}

bool usesLocalServer()
{
    return configuredContentHost().isEmpty();
}

void setLocalServerAddress(const QString &address)
{
    setForThisRun(kLocalServerAddressKey, address);
}

void setLocalServiceAddress(LocalService service, const QString &address)
{
    // The empty address must become an invalid variant: an empty string would be a valid override
    // and would hide the layers below.
    setForThisRun(localServiceKey(service), address.isEmpty() ? QVariant() : QVariant(address));
}

QString serviceHost(const QString &key, LocalService service)
{
    const QString address = configuredHost(key);
    return address.isEmpty() ? configuredHost(localServiceKey(service)) : address;
}

QString clientKey()
{
    return text("ak");
}

QString storeClientKey()
{
    return text("storeClientKey");
}

bool isDeveloperBuild()
{
    return flag("isVestro");
}

} // namespace ql::Config
