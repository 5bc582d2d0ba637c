/*
 * Plans two kinds of notification and finds its own again by a mark in their user info, so that a
 * new plan replaces the old one and leaves the others alone. The series of invitations is rebuilt
 * at each call, while the membership reminder remembers the end date it was last planned for.
 */
#include "App/Events/Reminders.h"

#include "App/Events/PushPayload.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Text/Dates.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Application/LocalNotifications.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace ql::Reminders {

namespace {

constexpr qint64 day = 86'400;
constexpr int earliestHour = 8;

constexpr QLatin1String comeBackKey("localNotification");
constexpr int comeBackMark = 101'100;
constexpr int comeBackCount = 12;
constexpr qint64 comeBackDelay = 2 * day;
constexpr qint64 comeBackInterval = 3 * day;
constexpr std::array comeBackTexts = {
    "嘿！小伙伴！好久不见还记得我嘛？",   "旅行不能说走就走，那就看本好看的书吧！",
    "又来一大波好书，不看心痒痒~",        "还记得那些没有看完的书么？",
    "昨天错过的书币，今天就不要错过啦！",
};

constexpr QLatin1String deadlineKey("deadline");
constexpr qint64 vipNotice = 3 * day;

// Moves a moment forward, within the same day: 03:20 becomes 08:00, and 23:30 stays.
QDateTime notAtNight(const QDateTime &moment)
{
    return moment.time().hour() < earliestHour ? QDateTime(moment.date(), QTime(earliestHour, 0))
                                               : moment;
}

QString anyComeBackText()
{
    // bounded() excludes its upper limit, so the index runs from 0 to 4. Each notification draws
    // anew, and texts may repeat within a series.
    return localized(comeBackTexts[QRandomGenerator::global()->bounded(int(comeBackTexts.size()))]);
}

} // namespace

void setupLocalNotification()
{
    deleteLocalNotification();

    const QDateTime first = notAtNight(Clock::now().addSecs(comeBackDelay));
    QList<LocalNotification> series;
    for (int index = 0; index < comeBackCount; ++index) {
        // Counted from the first moment, which is already out of the night: the last, with index
        // 11, comes 33 days after it.
        series.append({.fireDate = first.addSecs(index * comeBackInterval),
                       .text = anyComeBackText(),
                       .userInfo = {{comeBackKey, comeBackMark}},
                       .playsSound = true});
    }
    LocalNotifications::schedule(series);
}

void deleteLocalNotification()
{
    LocalNotifications::cancelIf([](const LocalNotification &notification) {
        // A notification without the key gives 0, not the mark, and is kept.
        return notification.userInfo[comeBackKey].toInt() == comeBackMark;
    });
}

void addLocalNotification()
{
    const UserPtr user = UserManager2::cachedUser();
    // An end date that was already handled is skipped; a renewal changes ulve and so leads to a
    // new reminder.
    if (!user || !user->isVIPValid() || UserDefaults::value(deadlineKey).toString() == user->ulve)
        return;

    LocalNotifications::cancelIf([](const LocalNotification &notification) {
        return PushPayload::type(notification.userInfo) == PushPayload::Type::VipReminder;
    });
    // The added day makes the last day count in full. For an end on the 10th, end is the 11th at
    // 00:00, and the reminder falls on the 8th, moved to 08:00. If that has passed, the current
    // time is used.
    const QDateTime end = converToDateWithFormat(user->ulve, "yyyy-MM-dd").addSecs(day);
    LocalNotifications::schedule({{
        .fireDate = notAtNight(std::max(end.addSecs(-vipNotice), Clock::now())),
        .text = localized("您的会员特权即将到期咯，到期后已订阅的图书将无法继续免费阅读，赶紧续期会"
                          "员免费阅读吧!"),
        .userInfo = {{PushPayload::typeKey, int(PushPayload::Type::VipReminder)}},
    }});
    UserDefaults::setValue(deadlineKey, user->ulve);
}

} // namespace ql::Reminders
