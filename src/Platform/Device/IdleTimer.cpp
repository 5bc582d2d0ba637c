/*
 * Holds the screen saver off through asynchronous D-Bus calls. The wish, the call under way and
 * the cookie are kept apart, because the wish can change before the answer arrives.
 */
#include "Platform/Device/IdleTimer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>
#include <utility>

namespace ql::IdleTimer {

namespace {

struct Inhibition
{
    bool isWanted = false;
    bool isAwaited = false;
    std::optional<quint32> cookie;
} inhibition;

QDBusPendingCall callScreenSaver(const QString &method, const QVariantList &arguments)
{
    const QString service = "org.freedesktop.ScreenSaver";
    QDBusMessage message =
        QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

// Taking the cookie out first means that it is handed back only once, however often this is
// called.
void release()
{
    if (const std::optional<quint32> cookie = std::exchange(inhibition.cookie, std::nullopt))
        callScreenSaver("UnInhibit", {*cookie});
}

void acquire()
{
    // One cookie is enough. A second request during the wait would bring another that overwrites
    // the first, which could then not be returned.
    if (inhibition.cookie || inhibition.isAwaited || !QDBusConnection::sessionBus().isConnected())
        return;

    inhibition.isAwaited = true;
    auto *watcher = new QDBusPendingCallWatcher(
        callScreenSaver("Inhibit", {QCoreApplication::applicationName(), QString("Reading")}),
        qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher] {
        watcher->deleteLater();
        inhibition.isAwaited = false;
        if (const QDBusPendingReply<quint32> reply = *watcher; reply.isValid())
            inhibition.cookie = reply.value();
        // With setDisabled(true) and then false before the answer, release() found no cookie yet,
        // so the new one is returned here.
        if (!inhibition.isWanted)
            release();
    });
}

} // namespace

void setDisabled(bool disabled)
{
    inhibition.isWanted = disabled;
    if (disabled)
        acquire();
    else
        release();
}

bool isDisabled()
{
    return inhibition.isWanted;
}

} // namespace ql::IdleTimer
