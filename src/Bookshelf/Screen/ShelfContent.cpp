/*
 * Keeps a grid and a list as child screens in one area and sends each request to the one that
 * m_presentation names. The getters create a presentation when first asked, so callers never see a
 * null one, while code that must not create one tests m_grid or m_list directly. The empty-shelf
 * tip lives in the viewport of the chosen presentation and has to be moved and measured again when
 * that changes.
 */
#include "Bookshelf/Screen/ShelfContent.h"

#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/List/BookShelfTableVC.h"
#include "Bookshelf/Screen/EmptyShelfTip.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql {

namespace {

/// Where the empty-shelf tip begins in the list: below the add item's row.
constexpr int listTipTop = 108;

// The geometry is set here because layOut resizes only the children that exist when it runs; a
// presentation made later would otherwise miss the current size.
template<typename Presentation>
Presentation *embed(Screen &shelf, QWidget *area, BookShelfDataSource &dataSource,
                    QLBookShelfVCDelegate &delegate)
{
    auto *presentation = new Presentation(&dataSource, &delegate);
    shelf.addChildScreen(presentation, area);
    presentation->setGeometry(area->rect());
    presentation->loadViewIfNeeded();
    return presentation;
}

void openStore()
{
    if (RootTabBar *tabs = QLAppDelegateHelper::sharedInstance().currentTabbarVC())
        tabs->switchToIndex(Tab::Store);
}

} // namespace

// The references are kept, so the shelf, the data source and the delegate must outlive this
// object.
ShelfContent::ShelfContent(Screen &shelf, BookShelfDataSource &dataSource,
                           QLBookShelfVCDelegate &delegate)
    : m_shelf(shelf)
    , m_dataSource(dataSource)
    , m_delegate(delegate)
    , m_view(new QWidget(shelf.view()))
{}

BookShelfCollectionVC *ShelfContent::bookShelfCollectionVC()
{
    if (!m_grid)
        m_grid = embed<BookShelfCollectionVC>(m_shelf, m_view, m_dataSource, m_delegate);
    return m_grid;
}

BookShelfTableVC *ShelfContent::bookShelfTableVC()
{
    if (!m_list)
        m_list = embed<BookShelfTableVC>(m_shelf, m_view, m_dataSource, m_delegate);
    return m_list;
}

// Creates the presentation if need be. The result depends on m_presentation, so ask again after
// choose instead of keeping the pointer.
ShelfCollectionView *ShelfContent::itemsView()
{
    return m_presentation == ShelfPresentation::List ? bookShelfTableVC()->tableView()
                                                     : bookShelfCollectionVC()->collectionView();
}

void ShelfContent::choose(ShelfPresentation presentation)
{
    // Set first, because reload finds its view through itemsView, which reads this field.
    m_presentation = presentation;
    const bool isList = presentation == ShelfPresentation::List;
    Screen *chosen = isList ? static_cast<Screen *>(bookShelfTableVC()) : bookShelfCollectionVC();
    m_shelf.setChildScreenShown(chosen, true);
    // The getter also makes the presentation that is to be hidden, so both exist after the first
    // choose.
    m_shelf.setChildScreenShown(
        isList ? static_cast<Screen *>(bookShelfCollectionVC()) : bookShelfTableVC(), false);
    chosen->raise();
    reload();
}

void ShelfContent::reload()
{
    m_dataSource.markShown();
    itemsView()->reloadData();
}

void ShelfContent::show(const ShelfChange &change)
{
    itemsView()->applyChange(change, Animated::Yes);
}

void ShelfContent::setShown(ShownPresentations shown)
{
    // Tests the fields, not the getters, so hiding items never builds a presentation. GridOnly,
    // for example, hides the list's items and shows the grid's.
    if (m_list)
        m_list->tableView()->setVisible(shown == ShownPresentations::Both);
    if (m_grid)
        m_grid->collectionView()->setVisible(shown != ShownPresentations::None);
}

void ShelfContent::animatedToShowGroup(QRect folder)
{
    if (m_presentation == ShelfPresentation::List) {
        // The grid's items stay hidden until animatedToShowAllBooks shows them again, so the two
        // calls belong together. The folder's rectangle is not used in this branch.
        bookShelfCollectionVC()->collectionView()->hide();
        bookShelfTableVC()->animatingToShowGroupBooks();
    } else {
        bookShelfCollectionVC()->animatingToShowGroupBooks(folder);
    }
}

void ShelfContent::animatedToShowAllBooks()
{
    if (m_presentation == ShelfPresentation::List) {
        bookShelfTableVC()->closeGroupAnimation();
        bookShelfCollectionVC()->collectionView()->show();
    } else {
        bookShelfCollectionVC()->closeGroupAnimation();
    }
}

void ShelfContent::refreshBook(const QString &bookId)
{
    // Both presentations are told, not just the chosen one, and one that was never made is left
    // unmade.
    if (m_grid)
        m_grid->collectionViewBookCellDownloadFinishedAndRefresh(bookId);
    if (m_list)
        m_list->tableViewBookCellDownloadFinishedAndRefresh(bookId);
}

void ShelfContent::layOut(QRect frame)
{
    m_view->setGeometry(frame);
    // Direct children only: screens nested deeper are left to their own parents, and the tip is
    // placed separately below.
    for (QWidget *child : m_view->findChildren<Screen *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_view->rect());
    if (m_tip)
        adaptNoBookTipViewToHeight(m_view->height());
}

void ShelfContent::showEmptyTip(bool shown)
{
    if (!shown) {
        if (m_tip)
            m_tip->hide();
        return;
    }
    // In the scrolling area below the add item, which stays the way to other sources of books.
    QWidget *host = itemsView()->viewport();
    if (!m_tip)
        m_tip = new EmptyShelfTip(host, &openStore);
    // After a switch between grid and list the tip still sits in the former viewport. Qt hides a
    // widget when its parent changes, so the show() below is needed even if the tip was visible
    // before.
    if (m_tip->parentWidget() != host)
        m_tip->setParent(host);
    adaptNoBookTipViewToHeight(m_view->height());
    m_tip->show();
}

void ShelfContent::adaptNoBookTipViewToHeight(int height)
{
    if (!m_tip)
        return;
    QWidget *host = m_tip->parentWidget();
    const int top =
        m_presentation == ShelfPresentation::List
            ? listTipTop
            : GridMetrics::forWidth(host->width()).itemSize.height() + GridMetrics::inset;
    // The tip is sized by its viewport, but the picture is judged by the height passed in. In the
    // list, a height of 300 leaves 300 - 108 = 192, so the picture goes. A viewport shorter than
    // the top gives the tip height 0, not a negative one.
    m_tip->setGeometry(0, top, host->width(), std::max(0, host->height() - top));
    m_tip->adaptToHeight(height - top);
}

void ShelfContent::updateTexts()
{
    if (m_tip)
        m_tip->updateTexts();
}

} // namespace ql
