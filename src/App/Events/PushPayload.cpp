/*
 * Reads the loosely typed members of a push message and can wrap the message as a local
 * notification. The notification carries the whole payload as its user info, so the same functions
 * can read it again from there.
 */
#include "App/Events/PushPayload.h"

#include "App/Events/Session.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"
#include "Network/Addresses.h"
#include "Platform/Core/Clock.h"

#include <QUrl>

namespace ql::PushPayload {

Type type(const QVariantMap &payload)
{
    // A missing or non-numeric type becomes 0, which is no enumerator, so callers must expect
    // values outside Type.
    return static_cast<Type>(payload[typeKey].toInt());
}

QString messageId(const QVariantMap &payload)
{
    return payload["_id_"].toString();
}

QString pageAddress(const QVariantMap &payload)
{
    QUrl page(payload["url"].toString());
    if (!isWebAddress(page))
        return {};

    if (payload["needsAddParams"].toInt() == 1) {
        // The page's own query stays in front: "id=7" becomes "id=7&ak=...&vsn=...". A page
        // without one adds an empty entry, which is removed below so that the query does not begin
        // with "&".
        QStringList parameters{page.query(QUrl::FullyEncoded),
                               "ak=" + encodedURLParameterString(Config::clientKey()),
                               "vsn=" + ConfigDefine::appVersionCode()};
        if (isStoreAddress(page))
            parameters.append("tk=" + encodedURLParameterString(userToken()));
        parameters.removeAll(QString());
        page.setQuery(parameters.join('&'));
    }
    return page.toString(QUrl::FullyEncoded);
}

LocalNotification asLocalNotification(const QVariantMap &payload)
{
    const QVariantMap aps = payload["aps"].toMap();
    // A message without a badge counts as 1, but an explicit 0 stays 0.
    return {.fireDate = Clock::now(),
            .text = aps["alert"].toString(),
            .userInfo = payload,
            .playsSound = aps["sound"] == "default",
            .badge = aps.value("badge", 1).toInt()};
}

} // namespace ql::PushPayload
