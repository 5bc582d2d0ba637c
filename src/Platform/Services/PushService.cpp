/*
 * Plays the part of a push service with the user defaults as its store: token, alias and topics
 * are read from there at each call. Requests do their work at once, and their answers reach the
 * one delegate through the main thread's queue. Opened messages are only held in memory.
 */
#include "Platform/Services/PushService.h"

#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"

#include <QUuid>

namespace ql::PushService {

namespace {

constexpr QLatin1String tokenKey("push/token");
constexpr QLatin1String aliasKey("push/alias");
constexpr QLatin1String topicsKey("push/topics");

Delegate theDelegate;
QStringList reportedIds;

// The delegate is looked up when the posted call runs, so an answer goes to whichever delegate is
// registered by then.
void answer(Request request, const QVariantMap &data = {})
{
    postToMainThread([request, data] {
        if (theDelegate.requestSucceeded)
            theDelegate.requestSucceeded(request, data);
    });
}

// Two UUIDs of 16 bytes make the 32. A new token is not saved here: until bindDeviceToken() stores
// one, each call makes another.
QByteArray deviceToken()
{
    const QByteArray bound = UserDefaults::value(tokenKey).toByteArray();
    return bound.isEmpty() ? QUuid::createUuid().toRfc4122() + QUuid::createUuid().toRfc4122()
                           : bound;
}

} // namespace

void registerDevice(Delegate delegate)
{
    theDelegate = std::move(delegate);
    postToMainThread([] { theDelegate.didRegister(deviceToken()); });
}

void bindDeviceToken(const QByteArray &token)
{
    UserDefaults::setValue(tokenKey, token);
    answer(Request::BindDeviceToken);
}

void setAlias(const QString &alias)
{
    UserDefaults::setValue(aliasKey, alias);
}

QString alias()
{
    return UserDefaults::value(aliasKey).toString();
}

void getAllTopics()
{
    // The list is taken now, so the answer shows the topics as they were at the request.
    answer(Request::GetAllTopics, {{topicListKey, topics()}});
}

void subscribe(const QString &topic)
{
    // A topic is kept once. Subscribing again saves nothing, yet is answered as a success.
    if (const QStringList subscribed = topics(); !subscribed.contains(topic))
        UserDefaults::setValue(topicsKey, subscribed + QStringList{topic});
    answer(Request::Subscribe);
}

void unsubscribe(const QString &topic)
{
    // removeOne() is false for a topic that is not in the list; then nothing is saved, but the
    // answer still comes.
    if (QStringList subscribed = topics(); subscribed.removeOne(topic))
        UserDefaults::setValue(topicsKey, subscribed);
    answer(Request::Unsubscribe);
}

QStringList topics()
{
    return UserDefaults::value(topicsKey).toStringList();
}

void reportOpened(const QString &messageId)
{
    reportedIds.append(messageId);
}

QStringList openedMessages()
{
    return reportedIds;
}

} // namespace ql::PushService
