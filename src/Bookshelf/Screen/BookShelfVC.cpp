/*
 * Runs the shelf screen: it rebuilds the data source from the stored books and passes the result
 * to ShelfContent. viewDidLoad() fills the shelf once; later notices of stored books gather in
 * m_storedBooksChanged, which calls reloadBookShelfContent(). That path shows the difference,
 * while refreshBookShelf() fills the cells anew, and both end in showItems(), which also settles
 * the empty states. createView() has to run before the steps that use m_content. The navigation
 * control, menu and ad objects are made on first use.
 */
#include "Bookshelf/Screen/BookShelfVC.h"

#include "Bookshelf/Ads/BookShelfAD.h"
#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Bars/BookShelfNavControl.h"
#include "Bookshelf/Screen/ShelfContent.h"
#include "Bookshelf/Screen/ShelfHeader.h"
#include "Bookshelf/Screen/ShelfRoutes.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Import/ImportToasts.h"
#include "Platform/Ui/NavigationBar.h"

#include <QTimer>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);

} // namespace

BookShelfVC::BookShelfVC() = default;

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
BookShelfVC::~BookShelfVC() = default;

void BookShelfVC::viewDidLoad()
{
    observeNotifications();
    // Fills the shelf from the stored books. The ads and the chores only ask the servers, whose
    // answers reload it when they come: on a shelf of thousands, another reload in the same turn
    // of the event loop, here or as the shelf comes on screen, would hold up the launch for
    // nothing.
    createView();
    // viewDidAppear() skips its reload if it runs before the zero timer fires, that is, in the
    // same turn of the event loop.
    m_isJustFilled = true;
    QTimer::singleShot(0, this, [this] { m_isJustFilled = false; });
    bookShelfAD()->requestAdInPopup();
    bookShelfAD()->requestAdInBookshelf();
    if (chores.loaded)
        chores.loaded();
    m_header = std::make_unique<ShelfHeader>(
        *this, [this] { reloadBookShelfContent(); }, [this] { layOutContent(); });
    QLBaseViewController::viewDidLoad();
}

QLBookShelfTopVC *BookShelfVC::bookShelfTopVC() const
{
    return m_header ? m_header->topVC() : nullptr;
}

void BookShelfVC::observeNotifications()
{
    NotificationCenter::observe(kBookAddedNotification, this, [this](const Notification &added) {
        const QString name =
            added.userInfo.value(kBookAddedNotificationUserInfoKeyBookName).toString();
        ImportToasts::showBookAdded(name);
        // Requests are joined over 250 ms, so importing an archive doesn't rebuild the shelf for
        // each book. The toast above isn't joined.
        m_storedBooksChanged.request();
    });
    NotificationCenter::observe(kOnlineBookShelfUpdatedNotificaton, this,
                                [this] { m_storedBooksChanged.request(); });
    NotificationCenter::observe(
        kBookDownloadFinishedNotification, this, [this](const Notification &finished) {
            const QString bookId = finished.userInfo.value("bookId").toString();
            // A finished download concerns one book's cell, so the model isn't rebuilt; a notice
            // without an id is ignored.
            if (!bookId.isEmpty())
                m_content->refreshBook(bookId);
        });
}

void BookShelfVC::createView()
{
    setBackgroundColor(background);
    navigationBar()->setTitle(localized("书架"));
    // The content comes first, as changeBookShelfShowType() below uses it without a null check.
    m_content = std::make_unique<ShelfContent>(*this, m_dataSource, *this);
    m_dataSource.cellClickTypeEntity = [this](const ShelfClick &click) {
        cellClickTypeEntity(click);
    };
    bookShelfNavControl()->refreshNavBarItem();
    changeBookShelfShowType();
}

void BookShelfVC::viewDidLayoutSubviews()
{
    layOutContent();
}

void BookShelfVC::layOutContent()
{
    if (!m_content)
        return;
    // A layout can come before the header exists, which then counts as 0 high. In a view 800 high,
    // a header of 120 leaves the content 680.
    const int headerHeight = m_header ? m_header->layOut(view()->width()) : 0;
    m_content->layOut({0, headerHeight, view()->width(), view()->height() - headerHeight});
    if (m_menu)
        m_menu->setGeometry(view()->rect());
    bookShelfNavControl()->layOutManageBar(view()->rect());
}

void BookShelfVC::viewWillAppear()
{
    bookShelfNavControl()->refreshNavBarItem();
    if (chores.willAppear)
        chores.willAppear();
    if (m_header)
        m_header->checkAndUpdateTopVC();
}

void BookShelfVC::viewDidAppear()
{
    bookShelfAD()->checkAndShowPopupAd();
    if (chores.didAppear)
        chores.didAppear();
    // std::exchange() clears the flag as it reads it, so at most one appearance goes without a
    // reload.
    if (!std::exchange(m_isJustFilled, false))
        reloadBookShelfContent();
}

void BookShelfVC::viewWillDisappear()
{
    bookShelfNavControl()->changeTabbarShowStyleAllHidden(true);
    // Ends manage mode along with its selection, so the screen comes back in its normal state.
    exitBookEdit();
    if (m_menu)
        m_menu->hidenBookShelfMenu();
    bookShelfNavControl()->menuBtnClose();
}

void BookShelfVC::handleLanguageChangeNotification()
{
    bookShelfNavControl()->refreshNavBarItem();
    if (m_menu)
        m_menu->updateSTBookShelfMenu();
    m_content->updateTexts();
    if (m_header)
        m_header->updateTexts();
    m_content->reload();
}

BookShelfAD *BookShelfVC::bookShelfAD()
{
    // The ads report back through refreshBookShelf(), so their news refills the cells instead of
    // being animated.
    if (!m_ad)
        m_ad = BookShelfAD::forShelf(&m_dataSource, *this, [this] { refreshBookShelf(); });
    return m_ad.get();
}

BookShelfNavControl *BookShelfVC::bookShelfNavControl()
{
    if (!m_navControl)
        m_navControl = std::make_unique<BookShelfNavControl>(this, &m_dataSource, this);
    return m_navControl.get();
}

BookShelfMenu *BookShelfVC::bookShelfMenu()
{
    // The menu is built with view() as its parent, so m_menu is a plain pointer. Code that
    // shouldn't create a menu tests m_menu instead of calling this.
    if (!m_menu) {
        m_menu = new BookShelfMenu(view());
        m_menu->setGeometry(view()->rect());
        m_menu->bookShelfMenu = [this](ShelfMenuEntry entry) { bookShelfMenu(entry); };
    }
    return m_menu;
}

void BookShelfVC::changeBookShelfShowType()
{
    m_dataSource.presentController = m_bookType;
    m_dataSource.reload();
    m_content->choose(m_bookType);
    if (m_dataSource.bookShelfArr.isEmpty())
        refreshBookShelfWhenNoBook();
    else
        refreshBookShelfWhenHasBook();
}

void BookShelfVC::changeBookShowStyle(ShelfPresentation type)
{
    m_bookType = type;
    changeBookShelfShowType();
    exitBookEdit();
}

void BookShelfVC::hiddenTableViewCollectionView(ShownPresentations shown)
{
    m_content->setShown(shown);
}

void BookShelfVC::reloadBookShelfContent()
{
    if (!m_content)
        return;
    showItems(m_dataSource.reload());
}

void BookShelfVC::refreshBookShelf()
{
    // The returned change is dropped: with nullopt, showItems() refills the cells even where the
    // rows compare equal.
    m_dataSource.reload();
    showItems(std::nullopt);
}

void BookShelfVC::showItems(const std::optional<ShelfChange> &change)
{
    const bool isEmpty = m_dataSource.bookShelfArr.isEmpty();
    // An empty group isn't shown at all: the call below forgets it and goes back to the whole
    // shelf.
    if (isEmpty && !m_dataSource.isWholeShelf())
        return refreshBookShelfWhenNoBook();
    if (change)
        m_content->show(*change);
    else
        m_content->reload();
    // After the change is shown, as leaving manage mode reloads again.
    if (isEmpty)
        refreshBookShelfWhenNoBook();
    else
        refreshBookShelfWhenHasBook();
}

void BookShelfVC::refreshBookShelfWhenNoBook()
{
    if (!m_dataSource.isWholeShelf()) {
        // A group whose last book went is forgotten, and the whole shelf comes back.
        m_dataSource.removeEmptyGroup(m_dataSource.currentGroupTitle);
        return bookShelfNavButtonClick(ShelfNavButton::ShowAll);
    }
    // In manage mode this reloads and comes back here once through showItems(); by then the status
    // is Normal, so the second call ends there.
    exitBookEdit();
    m_content->showEmptyTip(true);
}

void BookShelfVC::refreshBookShelfWhenHasBook()
{
    m_content->showEmptyTip(false);
}

void BookShelfVC::cellClickTypeEntity(const ShelfClick &click)
{
    if (click.type == ShelfClickType::OpenGroup) {
        exitBookEdit();
        bookShelfNavControl()->refreshNavBarItem();
        m_content->animatedToShowGroup(click.groupFrame);
    } else if (click.type == ShelfClickType::Selected || click.type == ShelfClickType::Deselected) {
        // Selecting a book changes the counters but not the rows, so nothing is reloaded.
        bookShelfNavControl()->refreshSelectedInfo();
    } else {
        ShelfRoutes::followTap(click, *this);
    }
}

void BookShelfVC::vaildAndGotoBookReaderWithBook(const BookPtr &book)
{
    ShelfRoutes::checkAndOpenBook(book, *this);
}

void BookShelfVC::checkToReadOnceLaunch()
{
    if (const BookPtr book = ShelfRoutes::bookToReadOnceLaunch())
        vaildAndGotoBookReaderWithBook(book);
}

void BookShelfVC::showAdViewWithAD(const AdvPtr &ad)
{
    ShelfRoutes::showAd(ad);
}

} // namespace ql
