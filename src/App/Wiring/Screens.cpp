/*
 * Creates the concrete screens and hands them out as plain Screen pointers, so callers need not
 * know their classes. The functions that take a bookshelf or a navigation stack go the other way
 * and turn the general type back into the concrete one. Nothing is kept here: ownership of a new
 * screen passes to the caller or, for a pushed reader, to the stack.
 */
#include "App/Wiring/Screens.h"

#include "Account/About/AboutQuillaneVC.h"
#include "Account/Feedback/FeedbackUpVC.h"
#include "Account/Login/QuillaneLoginVC.h"
#include "Account/Profile/UserInfoVC.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "App/Developer/TestAddBookVC.h"
#include "App/Developer/UserConfigVC.h"
#include "App/Wiring/Audiobooks.h"
#include "App/Wiring/ShelfChores.h"
#include "Audio/Catalogue/QLAudioMainViewController.h"
#include "Bookshelf/Ads/BookShelfAD.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "Network/StoreAddresses.h"
#include "Partners/HeRead/HeReadTestVC.h"
#include "Payment/Screens/ApplePurchaseVC.h"
#include "Payment/Screens/VIPPurchaseVC.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "WebStore/NetSource/NetSourceDownloadVC.h"
#include "WebStore/NetSource/NetSourceSearchVC.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Search/SearchVC.h"

namespace ql::Wiring {

std::unique_ptr<Screen> makeLoginScreen()
{
    return std::make_unique<QuillaneLoginVC>();
}

std::unique_ptr<Screen> makeSexChooser()
{
    return std::make_unique<SexChooseVC>();
}

std::unique_ptr<Screen> makeBookshelf()
{
    auto shelf = std::make_unique<BookShelfVC>();
    // The saved presentation is applied before the shelf is handed out, so it is in place when the
    // screen is first shown.
    shelf->setBookType(ShelfPresentation(AppSetting::sharedAppSetting().bookShowStyle));
    // The chores keep a reference to the shelf. Returning the unique_ptr moves only the pointer,
    // so that reference stays good.
    giveShelfItsChores(*shelf);
    return shelf;
}

std::unique_ptr<Screen> makeStoreHome()
{
    return std::make_unique<BookCityWebVC>();
}

std::unique_ptr<Screen> makeUserCentre()
{
    return std::make_unique<UserCenterWebVC>();
}

std::unique_ptr<Screen> makeScreen(Destination destination)
{
    switch (destination) {
    case Destination::StoreSearch:
        return std::make_unique<SearchVC>();
    case Destination::NetSourceSearch:
        return std::make_unique<NetSourceSearchVC>();
    case Destination::DownloadCentre:
        return std::make_unique<NetSourceDownloadVC>();
    case Destination::WifiTransfer:
        return std::make_unique<WifiTransmissionVC>();
    case Destination::Login:
        return std::make_unique<QuillaneLoginVC>();
    case Destination::TopUp:
        return std::make_unique<ApplePurchaseVC>();
    case Destination::VipPurchase:
        return std::make_unique<VIPPurchaseVC>();
    case Destination::AudiobookZone:
        return std::make_unique<QLAudioMainViewController>();
    case Destination::WebTopUp:
        // The two web destinations share one page class and differ only in the address.
        return makeStorePage(StoreAddress::payWay());
    case Destination::WebVipPurchase:
        return makeStorePage(StoreAddress::vipPurchase());
    case Destination::Profile:
        return std::make_unique<UserInfoVC>();
    case Destination::Feedback:
        return std::make_unique<FeedbackUpVC>();
    case Destination::About:
        return std::make_unique<AboutQuillaneVC>();
    case Destination::DeveloperTests:
        return std::make_unique<TestAddBookVC>();
    case Destination::DeveloperSettings:
        return std::make_unique<UserConfigVC>();
    case Destination::HeReadTest:
        return std::make_unique<HeReadTestVC>();
    // A destination without a case gives null, so callers must check before they show the result.
    default:
        return nullptr;
    }
}

std::unique_ptr<Screen> makeStorePage(const QString &address)
{
    auto page = std::make_unique<CommonWebVC>();
    page->setUrl(address);
    return page;
}

std::unique_ptr<Screen> makeBookDetailPage(const QString &bookId)
{
    return makeStorePage(NetworkDefine::bookDetailUrlForBookId(bookId));
}

Audiobooks *audiobooks()
{
    // The tab bar takes a pointer because null means no audiobooks; here it always points to the
    // shared object.
    return &audiobookBar();
}

void refreshIfStorePage(Screen &screen)
{
    // Unlike the shelf functions below, this accepts any screen: the cast is checked, and one that
    // is no web page is left alone.
    if (auto *page = dynamic_cast<BaseWebVC *>(&screen))
        page->refreshCurrentWebView();
}

void showAd(Screen &bookshelf, const AdvPtr &ad)
{
    // The cast is unchecked, here and in the next three functions. Passing a screen of another
    // class is undefined behaviour.
    static_cast<BookShelfVC &>(bookshelf).showAdViewWithAD(ad);
}

void reopenLastBookIfWanted(Screen &bookshelf)
{
    static_cast<BookShelfVC &>(bookshelf).checkToReadOnceLaunch();
}

void showPopupAdIfDue(Screen &bookshelf)
{
    static_cast<BookShelfVC &>(bookshelf).bookShelfAD()->checkAndShowPopupAd();
}

void checkAndOpenBook(Screen &bookshelf, const BookPtr &book)
{
    static_cast<BookShelfVC &>(bookshelf).vaildAndGotoBookReaderWithBook(book);
}

bool holdsReader(const NavigationController &stack)
{
    return stack.find<BookReaderVC>() != nullptr;
}

void showReader(NavigationController &stack, const BookPtr &book,
                std::optional<qsizetype> chapterIndex)
{
    auto *reader = stack.find<BookReaderVC>();
    // An existing reader is reused, so opening a second book from a page above the reader returns
    // to it instead of stacking another.
    if (reader) {
        stack.popTo(reader);
    } else {
        auto pushed = std::make_unique<BookReaderVC>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty.
        reader = pushed.get();
        stack.push(std::move(pushed));
    }
    // Both paths end here, with the reader already on the stack, so a reused one also switches to
    // the given book. An empty chapterIndex is passed on as it is.
    reader->enterReaderVCToReadBookFromChapterIndex(book, chapterIndex);
}

} // namespace ql::Wiring
