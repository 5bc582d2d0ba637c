#pragma once

#include <QString>
#include <QVariant>

/// Hosts, keys and switches. resources/config/COConfig.ini lists each with its default, and a line
/// of the same form in <home>/settings.ini overrides it from the next start. Safe on any thread.
namespace ql::Config {

/// Invalid for a key that is set nowhere. A key inside a section reads "Section/key".
QVariant value(const QString &key);
QString text(const QString &key);
int number(const QString &key);

/// Off when missing, empty, "0" or "false".
bool flag(const QString &key);

/// Overrides a key until the process ends; an invalid value takes the override back.
void setForThisRun(const QString &key, const QVariant &value);

/// The host under the key, with its scheme and no trailing slash. An empty setting stands for the
/// content server.
QString host(const QString &key);

/// The content server's host, or its test host while "isHttpTest" is on.
QString contentHost();

/// The host of the store's pages, or its test host while "IsWebTest" is on.
QString storeHost();

/// True when no content host is set, so that the application has to run the local server.
bool usesLocalServer();

/// Where that server listens, such as "http://127.0.0.1:40100".
void setLocalServerAddress(const QString &address);

/// Outside services that the local server plays, each on an address of its own, when the
/// application runs that server.
enum class LocalService {
    OpenWeb,
    WoRead,
    HeRead,
    /// The carrier that takes the device's text messages, as a whole address.
    TextMessageCarrier,
};

/// Where the local server plays the service; an empty address takes it back.
void setLocalServiceAddress(LocalService service, const QString &address);

/// The host under the key, with its scheme and no trailing slash. An empty setting stands for the
/// local server's stand-in of the service, which is empty when no local server runs.
QString serviceHost(const QString &key, LocalService service);

/// The `ak` of requests, and of the store's pages.
QString clientKey();
QString storeClientKey();

/// "isVestro": test variants of online parameters are read, and log messages are marked.
bool isDeveloperBuild();

} // namespace ql::Config
