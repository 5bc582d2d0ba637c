/*
 * Turns taps, menu entries and bar buttons into navigation: to the reader, the store, a page or
 * another screen. A book passes through checkAndOpenBook, whose answer arrives in a callback and
 * is carried out by actOnCheck. The functions keep no state of their own and reach the rest of the
 * application through its delegate, the tab bar or the host's navigation stack. Where the tab bar
 * or the stack may be null, the step is skipped.
 */
#include "Bookshelf/Screen/ShelfRoutes.h"

#include "Bookshelf/Ads/NativeAdManager.h"
#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/BookCheck.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Navigation/StoreLinks.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql::ShelfRoutes {

namespace {

RootTabBar *tabBar()
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

// Carries out one answer of the check. NoSource is only logged, and Failed needs nothing more,
// since checkAndOpenBook has already shown the message if there was one.
void actOnCheck(const BookPtr &book, Screen &host, BookCheckResult result)
{
    switch (result) {
    case BookCheckResult::NoSource:
        LoggerManager::logBWithErrorCodeErrorBookMessage(LogErrorCode::PartnerIdMissing, book.get(),
                                                         LoggerManager::DDLog("第三方书无来源"));
        break;
    case BookCheckResult::Failed:
        break;
    case BookCheckResult::Buy:
        buyWholeReadBook(book, &host);
        break;
    case BookCheckResult::Download:
        BookDownloadManager::instance().downloadWholeReadBook(book);
        break;
    case BookCheckResult::Open:
        if (RootTabBar *tabs = tabBar())
            tabs->showBookReaderWithBookPendingChapterIndex(book, std::nullopt);
        break;
    }
}

} // namespace

void checkAndOpenBook(const BookPtr &book, Screen &host)
{
    // The book is captured by value because the caller's reference may no longer be valid when the
    // answer comes; the host is captured by reference and guarded by whileAlive.
    vaildBookInContainerVCWithBlock(
        book, &host,
        whileAlive(&host, [&host, book](BookCheckResult result, const QString &message) {
            // Shown before the result is acted on and whatever the result is, so a message can
            // accompany an opening as well as a failure.
            if (!message.isEmpty())
                ViewUtils::showToast(localized(message));
            actOnCheck(book, host, result);
        }));
}

void openTappedBook(const BookPtr &book, Screen &host)
{
    // The book must not be null, as its fields are read right after this call. The steps below do
    // not look at the check's answer: a recommended book joins the online shelf even if the check
    // fails or leads to a purchase.
    checkAndOpenBook(book, host);
    if (book->isRecommendBook) {
        QLUserCacheManager::setRecommendBooksTapped();
        BookUpdateManager::addBookToOnlineShelf(book);
    }
}

void followTap(const ShelfClick &click, Screen &host)
{
    switch (click.type) {
    case ShelfClickType::AddItem:
        performActionForAddItemInBookShelf(host);
        break;
    case ShelfClickType::OpenBook:
        openTappedBook(click.book, host);
        break;
    case ShelfClickType::ServerAd:
        showAd(click.ad);
        break;
    case ShelfClickType::NativeAd:
        NativeAdManager::defaultManager().clickAd();
        break;
    // These taps change the shelf itself and are left to the caller. With each type listed and no
    // default, a compiler that warns about incomplete switches can point out a new one.
    case ShelfClickType::OpenGroup:
    case ShelfClickType::Selected:
    case ShelfClickType::Deselected:
        break;
    }
}

void openBookPage(ShelfBookAction action, const BookPtr &book)
{
    // The delegate's action call uses a null book for the whole selection, which has no single
    // page to open.
    if (!book)
        return;
    if (action == ShelfBookAction::Comment)
        QLGetAppDelegate().openStorePage(NetworkDefine::bookCommentUrlForBookid(book->bookId()));
    else if (action == ShelfBookAction::Detail)
        QLGetAppDelegate().openBookDetail(book->bookId());
}

// Each handled entry is reported to the analytics before its page opens; other entries are neither
// reported nor opened.
void openMenuPage(ShelfMenuEntry entry)
{
    switch (entry) {
    case ShelfMenuEntry::Downloads:
        Analytics::event("bookshelf_navmenu", "下载管理");
        QLGetAppDelegate().open(Destination::DownloadCentre);
        break;
    case ShelfMenuEntry::Feedback:
        Analytics::event("bookshelf_navmenu", "用户反馈");
        QLGetAppDelegate().open(Destination::Feedback);
        break;
    case ShelfMenuEntry::About:
        Analytics::event("bookshelf_navmenu", "关于我们");
        QLGetAppDelegate().open(Destination::About);
        break;
    default:
        break;
    }
}

void showAd(const AdvPtr &ad)
{
    if (ad)
        StoreLinks::openAd(*ad);
}

// True means that the button is dealt with, even when Back finds no stack to pop. For Menu or
// SelectAll, for example, it returns false and the caller has to act.
bool followNavButton(ShelfNavButton button, Screen &host)
{
    switch (button) {
    case ShelfNavButton::UserCentre:
        QLGetAppDelegate().openStorePage(StoreAddress::userCentre());
        return true;
    case ShelfNavButton::SignIn:
        QLGetAppDelegate().openStorePage(StoreAddress::tasks());
        return true;
    case ShelfNavButton::Back:
        if (NavigationController *stack = host.navigationController())
            stack->pop();
        return true;
    default:
        return false;
    }
}

void performActionForAddItemInBookShelf(Screen &host)
{
    Analytics::event("bookshelf_addmoreitem", "添加更多书籍");
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        {"搜索你想要的书籍", "去书城逛逛", "WIFI传书"}, &host, [&host](int index) {
            // The index is the position in the list of titles above: 0 search, 1 store, 2 Wi-Fi
            // transfer. Reordering the titles means reordering these cases; any other index does
            // nothing.
            switch (index) {
            case 0:
                Analytics::event("bookshelf_addmoreitem", "搜索你想要的书籍");
                QLGetAppDelegate().open(Destination::StoreSearch);
                break;
            case 1:
                Analytics::event("bookshelf_addmoreitem", "去书城逛逛");
                if (RootTabBar *tabs = tabBar())
                    tabs->switchToIndex(Tab::Store);
                break;
            case 2:
                Analytics::event("bookshelf_addmoreitem", "wifi传书");
                // The new screen is handed over as a unique_ptr, so nothing here has to delete it.
                pushOnto(host.navigationController(), std::make_unique<WifiTransmissionVC>());
                break;
            default:
                break;
            }
        });
}

BookPtr bookToReadOnceLaunch()
{
    const std::optional<qint64> bookId = AppSetting::sharedAppSetting().bidToReadOnceLaunch;
    // Both are needed, the switch turned on and a remembered id; with either missing, no lookup is
    // made.
    if (!BookReaderSetting::sharedBookReaderSetting().readOnceLaunch || !bookId)
        return nullptr;
    // The setting holds the id as a number but the cache is asked by text, so 12345 is looked up
    // as "12345".
    return QLUserCacheManager::cachedBookWithBookId(QString::number(*bookId));
}

} // namespace ql::ShelfRoutes
