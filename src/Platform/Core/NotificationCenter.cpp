/*
 * Delivers named events through one Channel object per name, made when the name is first posted or
 * observed. Observers are ordinary Qt connections to its signal, and posts from other threads are
 * sent on to the main thread.
 */
#include "Platform/Core/NotificationCenter.h"

#include "Platform/Core/Queues.h"

#include <map>

namespace ql {

namespace {

class Channel : public QObject
{
    Q_OBJECT

signals:
    void posted(const ql::Notification &notification);
};

Channel &channel(NotificationName name)
{
    Q_ASSERT(isMainThread());
    // A map's elements never move, so connections to a channel stay valid as names are added; a
    // QObject could not be moved anyway.
    static std::map<QString, Channel> channels;
    return channels[name];
}

} // namespace

void NotificationCenter::post(NotificationName name, const QVariantMap &userInfo,
                              const QVariant &object)
{
    // The queued call copies its arguments, but a name is just a view, so its characters must
    // outlive the call.
    if (isMainThread())
        emit channel(name).posted({name, userInfo, object});
    else
        postToMainThread([=] { post(name, userInfo, object); });
}

QMetaObject::Connection
NotificationCenter::observe(NotificationName name, const QObject *owner,
                            std::function<void(const Notification &)> handler)
{
    return QObject::connect(&channel(name), &Channel::posted, owner, std::move(handler));
}

QMetaObject::Connection NotificationCenter::observe(NotificationName name, const QObject *owner,
                                                    std::function<void()> handler)
{
    return observe(name, owner,
                   [handler = std::move(handler)](const Notification &) { handler(); });
}

} // namespace ql

#include "NotificationCenter.moc"
