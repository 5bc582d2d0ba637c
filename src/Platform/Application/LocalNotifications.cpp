/*
 * Keeps a schedule of messages in UserDefaults and passes those that fall due to the desktop over
 * the session bus. Each operation reads the schedule afresh, so the stored list is the one copy. A
 * Presenter, made by start(), looks for due messages every minute and soon after start() or
 * schedule(); it shows them, then removes them through cancelIf(). The ids that the desktop
 * returns lead a click back to the message's user info.
 */
#include "Platform/Application/LocalNotifications.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace ql::LocalNotifications {

namespace {

constexpr QLatin1String scheduleKey("scheduledLocalNotifications");
constexpr QLatin1String service("org.freedesktop.Notifications");
constexpr QLatin1String servicePath("/org/freedesktop/Notifications");

/// One long timer would stand still while the machine sleeps.
constexpr std::chrono::minutes checkInterval(1);

int currentBadge = 0;

void store(const QList<LocalNotification> &notifications)
{
    QVariantList rows;
    // The order of the columns is the storage format: scheduled() reads them back by position, 0
    // for the date to 4 for the badge.
    for (const auto &[fireDate, text, userInfo, playsSound, badge] : notifications)
        rows.append(QVariant(QVariantList{fireDate, text, userInfo, playsSound, badge}));
    UserDefaults::setValue(scheduleKey, rows);
}

/// Hands what falls due to the desktop, and hears which of it is clicked.
class Presenter : public QObject
{
    Q_OBJECT

public:
    Presenter(QObject *owner, std::function<void(const QVariantMap &)> opened)
        : QObject(owner)
        , m_opened(std::move(opened))
    {
        connect(&m_timer, &QTimer::timeout, this, &Presenter::showDue);
        m_timer.start(checkInterval);
        // The signal carries an id and an action key; the slot takes just the id.
        QDBusConnection::sessionBus().connect({}, servicePath, service, "ActionInvoked", this,
                                              SLOT(actionInvoked(uint)));
    }

    // Goes through the event loop, so the caller returns before anything is shown.
    void showDueSoon() { QTimer::singleShot(0, this, &Presenter::showDue); }

private Q_SLOTS:
    void actionInvoked(uint id)
    {
        // Ids that are not in the table, such as those of other programs' messages, are ignored.
        // Taking the entry out means that one message opens once.
        if (m_shown.contains(id))
            m_opened(m_shown.take(id));
    }

private:
    void showDue()
    {
        // The time is read once for both passes. With a second reading, a message falling due
        // between them would be cancelled without having been shown.
        const auto isDue = [now = Clock::now()](const LocalNotification &notification) {
            return notification.fireDate <= now;
        };
        for (const LocalNotification &notification : scheduled()) {
            if (isDue(notification))
                show(notification);
        }
        // Runs after the loop, whether or not the desktop accepted the calls, so a failed message
        // is not tried again.
        cancelIf(isDue);
    }

    void show(const LocalNotification &notification)
    {
        // With several due at once the last one decides: badges 1 and then 3 leave 3.
        setBadgeNumber(notification.badge);

        const QString program = QCoreApplication::applicationName();
        const QString title = QGuiApplication::applicationDisplayName();
        const QVariantMap hints{{"desktop-entry", program},
                                {"suppress-sound", !notification.playsSound}};
        // Zero asks for a new message instead of replacing one, and a timeout of -1 leaves the
        // duration to the desktop.
        const uint replacedId = 0;
        const int defaultTimeout = -1;
        QDBusMessage call = QDBusMessage::createMethodCall(service, servicePath, service, "Notify");
        // The desktop reads the text as markup.
        call << title << replacedId << program << title << notification.text.toHtmlEscaped()
             << QStringList{"default", title} << hints << defaultTimeout;

        auto *watcher =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        // The id is known only when the asynchronous reply arrives. An error reply, as when no
        // service answers, leaves no entry. The copy of the notification keeps its user info until
        // then.
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification] {
            watcher->deleteLater();
            if (const QDBusPendingReply<uint> reply = *watcher; reply.isValid())
                m_shown.insert(reply.value(), notification.userInfo);
        });
    }

    const std::function<void(const QVariantMap &)> m_opened;
    QHash<uint, QVariantMap> m_shown;
    QTimer m_timer;
};

QPointer<Presenter> presenter;

} // namespace

void start(QObject *owner, std::function<void(const QVariantMap &)> opened)
{
    // Two presenters would both show the same due messages, so the earlier one goes first. Its
    // table of shown ids goes with it, and clicks on those messages no longer open anything.
    delete presenter;
    presenter = new Presenter(owner, std::move(opened));
    presenter->showDueSoon();
}

void schedule(const QList<LocalNotification> &notifications)
{
    // Appends without looking for duplicates; a caller that replaces a message cancels the old one
    // first.
    store(scheduled() + notifications);
    // Before start() the messages are just stored, and the first check finds them.
    if (presenter)
        presenter->showDueSoon();
}

QList<LocalNotification> scheduled()
{
    QList<LocalNotification> notifications;
    for (const QVariant &stored : UserDefaults::value(scheduleKey).toList()) {
        // value() gives an empty variant beyond the end, so a short row yields default values.
        const QVariantList row = stored.toList();
        notifications.append({.fireDate = row.value(0).toDateTime(),
                              .text = row.value(1).toString(),
                              .userInfo = row.value(2).toMap(),
                              .playsSound = row.value(3).toBool(),
                              .badge = row.value(4).toInt()});
    }
    return notifications;
}

void cancelIf(const std::function<bool(const LocalNotification &)> &matches)
{
    // Writes only when something was removed, which spares the regular check a write when nothing
    // is due.
    if (QList<LocalNotification> kept = scheduled(); kept.removeIf(matches) > 0)
        store(kept);
}

void setBadgeNumber(int number)
{
    // Stores the new number and compares the old one: going from 0 to 1 sends an update, setting 1
    // again sends none.
    if (std::exchange(currentBadge, number) == number)
        return;
    QDBusMessage update =
        QDBusMessage::createSignal("/", "com.canonical.Unity.LauncherEntry", "Update");
    // The launcher finds the icon by the desktop file's name, which must therefore match the
    // application name. A number of 0 hides the badge.
    update << "application://" + QCoreApplication::applicationName() + ".desktop"
           << QVariantMap{{"count", qint64(number)}, {"count-visible", number > 0}};
    QDBusConnection::sessionBus().send(update);
}

int badgeNumber()
{
    return currentBadge;
}

} // namespace ql::LocalNotifications

#include "LocalNotifications.moc"
