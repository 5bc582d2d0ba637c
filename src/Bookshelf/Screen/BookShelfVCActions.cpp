/*
 * Carries out what the user asks of the shelf screen through its bars, menu, book actions and
 * header. Manage mode is the state that runs through it: showMangeView() turns it on,
 * exitBookEdit() turns it off, and both clear bookEditChooseArr, the selection that the batch
 * actions work on. Actions that alter the shelf change m_dataSource first and then have the
 * navigation bar and the presentation follow. Header actions arrive as a number with a QVariant
 * and report by a bool whether they were taken up.
 */
#include "Bookshelf/Screen/BookShelfVC.h"

#include "Account/Manager/AccountManager.h"
#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Bars/BookShelfNavControl.h"
#include "Bookshelf/Bars/QLStyleSettingController.h"
#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/QLBookShelfGroupCollectionViewController.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Bookshelf/Header/QLSignInVC.h"
#include "Bookshelf/Model/ShelfGroups.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Navigation/StoreLinks.h"

// The shelf screen's batch, group, menu and header actions.

namespace ql {

void BookShelfVC::showMangeView()
{
    // Each round starts with no selection and no open rows. The status is set before
    // handleGroupData() and the reload, so that both run with it in place.
    m_dataSource.bookEditChooseArr.clear();
    m_dataSource.openRowKeys.clear();
    m_dataSource.bookShelfStatu = BookShelfStatus::Manage;
    m_dataSource.handleGroupData();
    reloadCurrentPresentation();
    bookShelfCollectionVC()->canPanGestureUse(true);
    bookShelfNavControl()->refreshNavBarItem();
}

void BookShelfVC::managerBooks()
{
    showMangeView();
}

void BookShelfVC::exitBookEdit()
{
    // The status changes before the reload, since that can lead back here when the shelf is empty;
    // the second call then finds manage mode over and stops.
    if (m_dataSource.isManaging()) {
        m_dataSource.bookShelfStatu = BookShelfStatus::Normal;
        m_dataSource.bookEditChooseArr.clear();
        bookShelfNavControl()->refreshNavBarItem();
        reloadBookShelfContent();
    } else {
        m_dataSource.openRowKeys.clear();
    }
    if (m_collectionVC)
        m_collectionVC->canPanGestureUse(false);
}

void BookShelfVC::selectedLongPressedItem(bool isLocalFile)
{
    bookShelfNavControl()->refreshSelectedInfoIsLocalFile(1, isLocalFile);
}

void BookShelfVC::refreshNoChooseBook()
{
    m_dataSource.bookEditChooseArr.clear();
    refreshSelectionCounters();
}

void BookShelfVC::refreshSelectionCounters()
{
    const QList<BookPtr> selected = m_dataSource.getBookArrFromeBookEditChooseArr();
    // The local flag holds for a lone book: one local file gives 1 and true, two local files give
    // 2 and false.
    const bool isLocal = selected.size() == 1 && selected.first()->isLocalFile;
    bookShelfNavControl()->refreshSelectedInfoIsLocalFile(selected.size(), isLocal);
}

void BookShelfVC::QLBookShelfVCDelegateTypeEntity(ShelfBookAction action, const BookPtr &book)
{
    const QList<BookPtr> selected = m_dataSource.getBookArrFromeBookEditChooseArr();
    // A book passed in wins over the selection. Without one, a selection of exactly one book
    // stands in, so Comment and Detail do nothing for 0 or 2 selected books.
    const BookPtr single = book ? book : (selected.size() == 1 ? selected.first() : nullptr);
    switch (action) {
    case ShelfBookAction::Delete:
        if (book) {
            BookShelfDataSource::deleteBookInBookShelf(book);
        } else {
            m_dataSource.deleteBookShelfItem();
            if (bookShelfNavControl()->cheakAllBtn())
                bookShelfNavControl()->cheakAllBtn()->setSelected(false);
        }
        refreshSelectionCounters();
        reloadBookShelfContent();
        break;
    case ShelfBookAction::Comment:
        if (single)
            QLGetAppDelegate().openStorePage(
                NetworkDefine::bookCommentUrlForBookid(single->bookId()));
        break;
    case ShelfBookAction::Detail:
        if (single)
            QLGetAppDelegate().openBookDetail(single->bookId());
        break;
    case ShelfBookAction::MoveToGroup:
        // Passes book and not single: null tells sendBookToGroup() to take the whole selection.
        sendBookToGroup(book);
        break;
    }
}

void BookShelfVC::bookShelfNavButtonClick(ShelfNavButton button)
{
    switch (button) {
    case ShelfNavButton::Menu:
        bookShelfMenu()->raise();
        Analytics::event("bookshelf_navmenu", "右上角菜单");
        bookShelfMenu()->setMenuButtonEnable(!m_dataSource.bookShelfArr.isEmpty());
        bookShelfMenu()->showBookShelfMenu();
        break;
    case ShelfNavButton::UserCentre:
        QLGetAppDelegate().openStorePage(StoreAddress::userCentre());
        break;
    case ShelfNavButton::SelectAll:
        bookShelfNavControl()->setCheakAllBtnStyle();
        // Being selected isn't among the things that lookOf() digests, so the cells are refilled
        // here and not left to a comparison of looks.
        refreshBookShelf();
        refreshSelectionCounters();
        break;
    case ShelfNavButton::Back:
        if (NavigationController *stack = navigationController())
            stack->pop();
        break;
    case ShelfNavButton::ShowAll:
        // Manage mode ends while the group is still open, as exitBookEdit() reloads the list
        // shown; only then does the model change to the whole shelf.
        exitBookEdit();
        // m_menu is read directly because bookShelfMenu() would create a menu just to find it
        // closed.
        if (m_menu && m_menu->isMenuOpen())
            m_menu->showBookShelfMenu();
        m_dataSource.showAllBooks();
        bookShelfNavControl()->refreshNavBarItem();
        animatedToShowAllBooks();
        break;
    case ShelfNavButton::Finish:
        exitBookEdit();
        break;
    case ShelfNavButton::GroupTitle:
        changeGroupTitle();
        break;
    case ShelfNavButton::SignIn:
        gotoSigninWebVC();
        break;
    default:
        break;
    }
}

void BookShelfVC::bookShelfMenu(int code)
{
    switch (ShelfMenuEntry(code)) {
    case ShelfMenuEntry::ManageBooks:
        showMangeView();
        break;
    case ShelfMenuEntry::Downloads:
        Analytics::event("bookshelf_navmenu", "下载管理");
        QLGetAppDelegate().open(Destination::DownloadCentre);
        break;
    case ShelfMenuEntry::Style: {
        auto style = std::make_unique<QLStyleSettingController>();
        // whileAlive() ties the callback to this screen, since the style screen is handed to the
        // navigation stack and this one doesn't own it.
        style->changeBookShowStyle = whileAlive(
            this, [this](ShelfShowType type) { changeBookShowStyle(ShelfPresentation(type)); });
        pushOnto(navigationController(), std::move(style));
        break;
    }
    case ShelfMenuEntry::Feedback:
        Analytics::event("bookshelf_navmenu", "用户反馈");
        QLGetAppDelegate().open(Destination::Feedback);
        break;
    case ShelfMenuEntry::About:
        Analytics::event("bookshelf_navmenu", "关于我们");
        QLGetAppDelegate().open(Destination::About);
        break;
    case ShelfMenuEntry::Outside:
        break;
    }
    // The entries all end here, Outside included, so a new case needs a break and not a return, or
    // the menu stays open.
    bookShelfNavControl()->menuBtnClose();
    bookShelfMenu()->hidenBookShelfMenu();
}

void BookShelfVC::changeGroupTitle()
{
    // The name handed over has passed checkGroupTitle(). The model is renamed before the
    // navigation bar's update, which is given no name.
    ShelfGroups::askForGroupTitle("重命名分组", this, [this](const QString &name) {
        m_dataSource.changeGroupTitle(name);
        bookShelfNavControl()->changeGroupTitleNow();
        bookShelfCollectionVC()->setCurrentTitle(name);
    });
}

void BookShelfVC::sendBookToGroup(const BookPtr &book)
{
    auto groups = std::make_unique<QLBookShelfGroupCollectionViewController>();
    groups->selBooks =
        book ? QList<BookPtr>{book} : m_dataSource.getBookArrFromeBookEditChooseArr();
    pushOnto(navigationController(), std::move(groups));
}

void BookShelfVC::gotoSigninWebVC()
{
    QLGetAppDelegate().openStorePage(StoreAddress::tasks());
}

void BookShelfVC::checkAndUpdateTopVC()
{
    if (!m_topVC)
        return;
    // A full update takes precedence; the sign-in state alone is refreshed only when no full one
    // is due.
    if (m_topVC->checkNeedsShowAgain())
        m_topVC->updateContentData();
    else if (m_topVC->checkNeedsUpdateSigninState())
        m_topVC->updateSigninState();
}

// Returns false when the object lacks what the action needs, such as a book or an address. True
// means taken up, not finished: the result of SignIn comes through its completion callback.
bool BookShelfVC::bookShelfTopVCWantToDoActionObject(int action, const QVariant &object)
{
    switch (HeaderAction(action)) {
    case HeaderAction::ReadBook: {
        const BookPtr book = object.value<BookPtr>();
        if (!book)
            return false;
        // A book that isn't stored is opened as a temporary one; AddBook below clears that mark
        // before it adds the book.
        if (!QLUserCacheManager::cachedBookWithBookId(book->bookId()))
            book->isTempBook = true;
        vaildAndGotoBookReaderWithBook(book);
        return true;
    }
    case HeaderAction::AddBook: {
        const BookPtr book = object.value<BookPtr>();
        if (!book)
            return false;
        book->isTempBook = false;
        addOnlineBookToBookShelf(book);
        reloadBookShelfContent();
        ViewUtils::showToast("已加入书架");
        return true;
    }
    case HeaderAction::OpenPage: {
        const QString address = object.toString();
        if (address.isEmpty())
            return false;
        QLGetAppDelegate().openStorePage(StoreLinks::headerPageAddress(address));
        return true;
    }
    case HeaderAction::SignIn:
        UserManager2::userSignWithCompletionBlock(
            whileAlive(this, [this](bool succeeded, const QString &message, int count) {
                if (!succeeded) {
                    ViewUtils::showToast("签到失败");
                    return;
                }
                // Counts up to 6 get a toast with the message; from 7 on the alert appears, and
                // agreeing to it opens the tasks page.
                if (count <= 6) {
                    ViewUtils::showToast(
                        localized(QStringLiteral("签到成功，获得%1").arg(message)));
                    return;
                }
                auto *alert = QLSignInTipAlertVC::alertVCWithTypeDataInfoCompletionBlock(
                    QLSignInTipAlertVC::Type::SevenDays, {}, whileAlive(this, [this](bool goOn) {
                        if (goOn)
                            gotoSigninWebVC();
                    }));
                PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
                    alert, QLSignInTipAlertVC::identifier);
            }));
        return true;
    case HeaderAction::OpenTasks:
        gotoSigninWebVC();
        return true;
    case HeaderAction::CloseForToday:
        return true;
    }
    return true;
}

void BookShelfVC::bookShelfTopVCWantToChangeHeight(int height)
{
    // The tip gets its final height at once, while the header moves there over 350 ms from the
    // height it has now. In a view 800 high with a header going from 0 to 120, the tip gets 680,
    // and at p = 0.5 m_headerHeight is 60.
    adaptNoBookTipViewToHeight(view()->height() - height);
    const int from = m_headerHeight;
    m_headerAnimator.run(
        350,
        [this, from, height](double p) {
            m_headerHeight = int(std::round(interpolate(double(from), double(height), p)));
            layOutContent();
        },
        {}, QEasingCurve::OutCubic);
}

void BookShelfVC::showAdViewWithAD(const AdvPtr &ad)
{
    if (ad)
        StoreLinks::openAd(*ad);
}

} // namespace ql
