/*
 * Fills the shelf's hooks with work from other layers, so the shelf itself need not know them.
 * Loading starts the server sync, each coming appearance offers the gift, and once shown the shelf
 * takes in parked files and resumes downloads. Notifications bring later changes, which end in a
 * reload of the shelf or in a book's store page.
 */
#include "App/Wiring/ShelfChores.h"

#include "Account/Manager/AccountManager.h"
#include "App/Events/Inbox.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Bookshelf/Screen/ShelfHeader.h"
#include "Foundation/Notifications.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "OnlineBooks/Downloads/FileDownloadManager.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Core/Queues.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql::Wiring {

namespace {

/// The shelf's first appearance in this process visits every tab once.
bool isFirstAppearance = true;

void syncWithServers()
{
    QLAppDelegateHelper::sharedInstance().registerPushSDK();
    BookUpdateManager::getOnlineBooks();
    BookUpdateManager::deleteOnlineBooksToDelete();
}

void offerNewUserGift(BookShelfVC &shelf)
{
    // The answer may come after the shelf is gone, so it is tied to the shelf's life.
    UserManager2::tryToFetchNewUserGiftWithCompletionBlock(whileAlive(&shelf, [](bool goOn) {
        if (goOn)
            gotoSigninWebVC();
    }));
}

void handleOpenurlBook()
{
    QLAppDelegateHelper &helper = QLAppDelegateHelper::sharedInstance();
    const QList<QUrl> files = helper.openUrlBookPath();
    if (files.isEmpty())
        return;
    // The list is copied and cleared before the imports, so a file parked meanwhile is not wiped
    // and none is imported twice.
    helper.setOpenUrlBookPath({});
    for (const QUrl &file : files)
        Inbox::import(file);
}

void settleIn()
{
    handleOpenurlBook();
    FileDownloadManager::instance().startUnfinishedDownloads();
    // The exchange reads and clears the flag in one step. It belongs to the process, so a new
    // shelf after another sign-in does not repeat the visit.
    if (std::exchange(isFirstAppearance, false)) {
        if (RootTabBar *tabs = QLAppDelegateHelper::sharedInstance().currentTabbarVC())
            tabs->sequenceChildVC();
    }
}

void followTheShelfsNotices(BookShelfVC &shelf)
{
    NotificationCenter::observe(kOnlineBookShelfUpdatedNotificaton, &shelf, [&shelf] {
        // The check answers later, and the shelf reloads only if some book changed.
        BookUpdateManager::batchCheckBooksUpdateWithBlock(
            whileAlive(&shelf, [&shelf](bool changed) {
                if (changed)
                    shelf.reloadBookShelfContent();
            }));
    });
    NotificationCenter::observe(kOnlineBookShelfNOBooksNotificaton, &shelf, [&shelf] {
        // Here the reload is unconditional once the recommendations have come.
        shelf.bookShelfDataSource().requestRecommendsBooksWithBlock(
            whileAlive(&shelf, [&shelf] { shelf.reloadBookShelfContent(); }));
    });
    NotificationCenter::observe(
        KSpotlightSearchOpenNotification, &shelf, [](const Notification &opened) {
            QLGetAppDelegate().openBookDetail(opened.userInfo.value("bookid").toString());
        });
}

} // namespace

void giveShelfItsChores(BookShelfVC &shelf)
{
    // Assigning the whole struct replaces any chores set before.
    shelf.chores = {
        .loaded = &syncWithServers,
        .willAppear = [&shelf] { offerNewUserGift(shelf); },
        .didAppear = &settleIn,
    };
    followTheShelfsNotices(shelf);
}

} // namespace ql::Wiring
