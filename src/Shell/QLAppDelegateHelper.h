#pragma once

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Services/PushService.h"
#include "Shell/Navigation/RootTabBar.h"

#include <QList>
#include <QPointer>
#include <QUrl>

namespace ql {

class DarkModeView;

/// Whoever keeps cookies or cached answers drops them on this.
inline constexpr NotificationName kDeleteUrlCacheNotification("kDeleteUrlCacheNotification");

/// What many screens need of the application without going through its delegate: the tab bar,
/// files that wait for a sign-in, the night overlay and the push topics. Main thread only.
class QLAppDelegateHelper
{
public:
    static QLAppDelegateHelper &sharedInstance();

    /// Null while the login screen is the root.
    RootTabBar *currentTabbarVC() const { return m_tabBar; }
    void setCurrentTabbarVC(RootTabBar *tabBar) { m_tabBar = tabBar; }

    /// The inbox copies of the files that were opened while nobody was signed in.
    const QList<QUrl> &openUrlBookPath() const { return m_parkedFiles; }
    void setOpenUrlBookPath(const QList<QUrl> &files) { m_parkedFiles = files; }

    DarkModeView &darkModeView() const;

    /// Dims the window if night reading is on.
    void checkAndShowDarkModeView();
    void hideDarkModeView();

    static void deleteUrlCache();

    /// Registers the device and then brings its topics in step with the shelf.
    void registerPushSDK();
    void pushRequestSuccWithSelectorData(PushService::Request request, const QVariantMap &data);

    /// The topic that tells of a book's new chapters; null for a book that gets none.
    static QString pushTopicOfBook(const Book &book);

private:
    QLAppDelegateHelper() = default;

    QPointer<RootTabBar> m_tabBar;
    QList<QUrl> m_parkedFiles;
};

} // namespace ql
