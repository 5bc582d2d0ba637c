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

Screen *makeLoginScreen()
{
    return new QuillaneLoginVC;
}

Screen *makeSexChooser()
{
    return new SexChooseVC;
}

Screen *makeBookshelf()
{
    auto *shelf = new BookShelfVC;
    shelf->setBookType(ShelfPresentation(AppSetting::sharedAppSetting().bookShowStyle));
    giveShelfItsChores(*shelf);
    return shelf;
}

Screen *makeStoreHome()
{
    return new BookCityWebVC;
}

Screen *makeUserCentre()
{
    return new UserCenterWebVC;
}

Screen *makeScreen(Destination destination)
{
    switch (destination) {
    case Destination::StoreSearch:
        return new SearchVC;
    case Destination::NetSourceSearch:
        return new NetSourceSearchVC;
    case Destination::DownloadCentre:
        return new NetSourceDownloadVC;
    case Destination::Login:
        return new QuillaneLoginVC;
    case Destination::TopUp:
        return new ApplePurchaseVC;
    case Destination::VipPurchase:
        return new VIPPurchaseVC;
    case Destination::AudiobookZone:
        return new QLAudioMainViewController;
    case Destination::WebTopUp:
        return makeStorePage(StoreAddress::payWay());
    case Destination::WebVipPurchase:
        return makeStorePage(StoreAddress::vipPurchase());
    case Destination::Profile:
        return new UserInfoVC;
    case Destination::Feedback:
        return new FeedbackUpVC;
    case Destination::About:
        return new AboutQuillaneVC;
    case Destination::DeveloperTests:
        return new TestAddBookVC;
    case Destination::DeveloperSettings:
        return new UserConfigVC;
    case Destination::HeReadTest:
        return new HeReadTestVC;
    default:
        return nullptr;
    }
}

Screen *makeStorePage(const QString &address)
{
    auto *page = new CommonWebVC;
    page->setUrl(address);
    return page;
}

Screen *makeBookDetailPage(const QString &bookId)
{
    return makeStorePage(NetworkDefine::bookDetailUrlForBookId(bookId));
}

Audiobooks *audiobooks()
{
    return &audiobookBar();
}

void refreshIfStorePage(Screen &screen)
{
    if (auto *page = dynamic_cast<BaseWebVC *>(&screen))
        page->refreshCurrentWebView();
}

void showAd(Screen &bookshelf, const AdvPtr &ad)
{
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
    if (reader) {
        stack.popTo(reader);
    } else {
        reader = new BookReaderVC;
        stack.push(reader);
    }
    reader->enterReaderVCToReadBookFromChapterIndex(book, chapterIndex);
}

} // namespace ql::Wiring
