#include "App/Wiring/Screens.h"

#include "Account/Login/QuillaneLoginVC.h"
#include "Account/SexChoose/SexChooseVC.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Controls/Panels.h"

namespace ql::Wiring {

namespace {

Screen *makeEmptyScreen(const QString &title)
{
    auto *screen = new Screen;
    screen->setTitle(localized(title));
    fillWith(screen->view(), new EmptyStateView(localized("暂不支持")));
    return screen;
}

} // namespace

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
    return makeEmptyScreen("精选书城");
}

Screen *makeUserCentre()
{
    return makeEmptyScreen("用户中心");
}

Screen *makeScreen(Destination destination)
{
    switch (destination) {
    default:
        return nullptr;
    }
}

Screen *makeStorePage(const QString &)
{
    return nullptr;
}

Screen *makeBookDetailPage(const QString &)
{
    return nullptr;
}

Audiobooks *audiobooks()
{
    return nullptr;
}

void refreshIfStorePage(Screen &) {}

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
