#include "App/Wiring/Screens.h"

#include "Account/Login/QuillaneLoginVC.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Config/AppSetting.h"
#include "Network/StoreAddresses.h"
#include "Partners/HeRead/HeReadTestVC.h"
#include "Payment/Screens/ApplePurchaseVC.h"
#include "Payment/Screens/VIPPurchaseVC.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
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
    case Destination::Login:
        return new QuillaneLoginVC;
    case Destination::TopUp:
        return new ApplePurchaseVC;
    case Destination::VipPurchase:
        return new VIPPurchaseVC;
    case Destination::WebTopUp:
        return makeStorePage(StoreAddress::payWay());
    case Destination::WebVipPurchase:
        return makeStorePage(StoreAddress::vipPurchase());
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
    return nullptr;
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
