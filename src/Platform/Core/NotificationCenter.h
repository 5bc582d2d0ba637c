#pragma once

#include <QObject>
#include <QVariantMap>

#include <functional>

namespace ql {

using NotificationName = QLatin1String;

struct Notification
{
    NotificationName name;
    QVariantMap userInfo;
    QVariant object;
};

/// Named events that any layer can post and follow. Observers always run on the main thread.
namespace NotificationCenter {

/// On the main thread the observers have run when this returns; from another they run soon after.
void post(NotificationName name, const QVariantMap &userInfo = {}, const QVariant &object = {});

/// Calls `handler` until `owner` is destroyed or the connection is given to QObject::disconnect().
QMetaObject::Connection observe(NotificationName name, const QObject *owner,
                                std::function<void(const Notification &)> handler);
QMetaObject::Connection observe(NotificationName name, const QObject *owner,
                                std::function<void()> handler);

} // namespace NotificationCenter

} // namespace ql
