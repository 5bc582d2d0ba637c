#pragma once

#include "Platform/Application/LocalNotifications.h"

#include <QVariantMap>

/// The members of a push message, which are also the user info of a local notification.
namespace ql::PushPayload {

enum class Type { Page = 1, VipReminder = 1314 };

inline constexpr QLatin1String typeKey("type");

Type type(const QVariantMap &payload);
QString messageId(const QVariantMap &payload);

/// The page to open, with the client's parameters if the message asks for them; only the store
/// is given the user's token. Null unless it is a web address.
QString pageAddress(const QVariantMap &payload);

/// The message as a notification that shows at once.
LocalNotification asLocalNotification(const QVariantMap &payload);

} // namespace ql::PushPayload
