#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>

#include <functional>

/// The device's registration for push messages: its token, alias and topics. They are kept in the
/// user defaults and none leaves the machine; a message comes by `quillane --push`.
/// Main thread only.
namespace ql::PushService {

enum class Request { BindDeviceToken, GetAllTopics, Subscribe, Unsubscribe };

/// The member of the answer to GetAllTopics that lists them.
inline constexpr QLatin1String topicListKey("list");

/// Both are called in a later turn of the event loop than the request.
struct Delegate
{
    std::function<void(const QByteArray &token)> didRegister;
    std::function<void(Request request, const QVariantMap &data)> requestSucceeded;
};

/// Asks for the device's token: 32 bytes that stay the same for a home.
void registerDevice(Delegate delegate);
void bindDeviceToken(const QByteArray &token);

void setAlias(const QString &alias);
QString alias();

void getAllTopics();
void subscribe(const QString &topic);
void unsubscribe(const QString &topic);
QStringList topics();

/// Tells the sender that the user opened the message.
void reportOpened(const QString &messageId);

/// The ids reported in this run.
QStringList openedMessages();

} // namespace ql::PushService
