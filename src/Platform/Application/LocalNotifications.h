#pragma once

#include <QDateTime>
#include <QList>
#include <QVariantMap>

#include <functional>

namespace ql {

struct LocalNotification
{
    QDateTime fireDate;
    QString text;
    QVariantMap userInfo;
    bool playsSound = false;
    int badge = 1;
};

/// Messages for the desktop's notification service, and the number on the launcher's icon. Without
/// a session bus nothing shows. The schedule outlasts the process: what falls due while none runs
/// shows after the next start. Main thread only.
namespace LocalNotifications {

/// Starts showing what falls due, for as long as `owner` lives. `opened` gets the user info of a
/// message that the user clicks.
void start(QObject *owner, std::function<void(const QVariantMap &userInfo)> opened);

void schedule(const QList<LocalNotification> &notifications);
QList<LocalNotification> scheduled();
void cancelIf(const std::function<bool(const LocalNotification &)> &matches);

void setBadgeNumber(int number);
int badgeNumber();

} // namespace LocalNotifications

} // namespace ql
