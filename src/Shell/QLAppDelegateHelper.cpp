/*
 * Keeps the device's push topics in step with the cached books, and passes requests for the night
 * overlay and the cache on to those who handle them. Push setup runs as a chain of answers: the
 * device token goes to the delegate, a successful BindDeviceToken request asks for the topic list,
 * and the arrival of that list starts synchronizeTopics. That function compares the list with what
 * pushTopicOfBook gives for the books and sends only the differences.
 */
#include "Shell/QLAppDelegateHelper.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Theme/DarkModeView.h"

#include <QSet>

namespace ql {

namespace {

QStringList without(QStringList topics, const QStringList &others)
{
    const QSet<QString> excluded(others.begin(), others.end());
    topics.removeIf([&](const QString &topic) { return excluded.contains(topic); });
    return topics;
}

void synchronizeTopics(const QStringList &subscribed)
{
    if (subscribed.isEmpty())
        return;

    QStringList wanted;
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (const QString topic = QLAppDelegateHelper::pushTopicOfBook(*book); !topic.isNull())
            wanted.append(topic);
    }
    // With book_1 and book_2 wanted, and book_2 and book_9 subscribed, book_1 is added, book_9 is
    // dropped and book_2 causes no request.
    for (const QString &topic : without(wanted, subscribed))
        PushService::subscribe(topic);
    for (const QString &topic : without(subscribed, wanted))
        PushService::unsubscribe(topic);
}

} // namespace

QLAppDelegateHelper &QLAppDelegateHelper::sharedInstance()
{
    static QLAppDelegateHelper helper;
    return helper;
}

DarkModeView &QLAppDelegateHelper::darkModeView() const
{
    return DarkModeView::instance();
}

void QLAppDelegateHelper::checkAndShowDarkModeView()
{
    if (!BookReaderSetting::sharedBookReaderSetting().isDayTimeMode)
        darkModeView().show();
}

void QLAppDelegateHelper::hideDarkModeView()
{
    darkModeView().hide();
}

void QLAppDelegateHelper::deleteUrlCache()
{
    NotificationCenter::post(kDeleteUrlCacheNotification);
}

void QLAppDelegateHelper::registerPushSDK()
{
    // The callback can hold `this`, since the one instance is static and lives until the program
    // ends.
    PushService::registerDevice({
        .didRegister =
            [](const QByteArray &token) {
                QLGetAppDelegate().applicationDidRegisterForRemoteNotificationsWithDeviceToken(
                    token);
            },
        .requestSucceeded =
            std::bind_front(&QLAppDelegateHelper::pushRequestSuccWithSelectorData, this),
    });
}

void QLAppDelegateHelper::pushRequestSuccWithSelectorData(PushService::Request request,
                                                          const QVariantMap &data)
{
    if (request == PushService::Request::BindDeviceToken)
        PushService::getAllTopics();
    else if (request == PushService::Request::GetAllTopics)
        synchronizeTopics(data.value(PushService::topicListKey).toStringList());
}

QString QLAppDelegateHelper::pushTopicOfBook(const Book &book)
{
    // A local file or a book of another type gets a null text, which synchronizeTopics skips.
    const bool isServedByChapter = !book.isLocalFile && book.localBookType == LocalBookType::Txt;
    return isServedByChapter ? "book_" + book.bookId() : QString();
}

} // namespace ql
