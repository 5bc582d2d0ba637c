#include "Bookshelf/Screen/BookShelfVC.h"

#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Bars/BookShelfNavControl.h"
#include "Bookshelf/Bars/QLStyleSettingController.h"
#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/QLBookShelfGroupCollectionViewController.h"
#include "Bookshelf/Model/ShelfGroups.h"
#include "Bookshelf/Screen/ShelfContent.h"
#include "Bookshelf/Screen/ShelfRoutes.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationController.h"

// The shelf screen's batch, group and menu actions.

namespace ql {

void BookShelfVC::showMangeView()
{
    m_dataSource.bookEditChooseArr.clear();
    m_dataSource.openRowKeys.clear();
    m_dataSource.bookShelfStatu = BookShelfStatus::Manage;
    m_dataSource.handleGroupData();
    m_content->reload();
    m_content->bookShelfCollectionVC()->canPanGestureUse(true);
    bookShelfNavControl()->refreshNavBarItem();
}

void BookShelfVC::managerBooks()
{
    showMangeView();
}

void BookShelfVC::exitBookEdit()
{
    if (m_dataSource.isManaging()) {
        m_dataSource.bookShelfStatu = BookShelfStatus::Normal;
        m_dataSource.bookEditChooseArr.clear();
        bookShelfNavControl()->refreshNavBarItem();
        reloadBookShelfContent();
    } else {
        m_dataSource.openRowKeys.clear();
    }
    if (m_content)
        m_content->bookShelfCollectionVC()->canPanGestureUse(false);
}

void BookShelfVC::selectedLongPressedItem(bool isLocalFile)
{
    bookShelfNavControl()->refreshSelectedInfoIsLocalFile(1, isLocalFile);
}

void BookShelfVC::refreshNoChooseBook()
{
    m_dataSource.bookEditChooseArr.clear();
    bookShelfNavControl()->refreshSelectedInfo();
}

void BookShelfVC::QLBookShelfVCDelegateTypeEntity(ShelfBookAction action, const BookPtr &book)
{
    switch (action) {
    case ShelfBookAction::Delete:
        deleteBooks(book);
        break;
    case ShelfBookAction::Comment:
    case ShelfBookAction::Detail:
        ShelfRoutes::openBookPage(action, book ? book : m_dataSource.singleSelectedBook());
        break;
    case ShelfBookAction::MoveToGroup:
        sendBookToGroup(book);
        break;
    }
}

void BookShelfVC::deleteBooks(const BookPtr &book)
{
    if (book) {
        BookShelfDataSource::deleteBookInBookShelf(book);
    } else {
        m_dataSource.deleteBookShelfItem();
        if (Button *all = bookShelfNavControl()->cheakAllBtn())
            all->setSelected(false);
    }
    bookShelfNavControl()->refreshSelectedInfo();
    reloadBookShelfContent();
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
    case ShelfNavButton::SelectAll:
        bookShelfNavControl()->setCheakAllBtnStyle();
        refreshBookShelf();
        bookShelfNavControl()->refreshSelectedInfo();
        break;
    case ShelfNavButton::ShowAll:
        exitBookEdit();
        if (m_menu && m_menu->isMenuOpen())
            m_menu->showBookShelfMenu();
        m_dataSource.showAllBooks();
        bookShelfNavControl()->refreshNavBarItem();
        m_content->animatedToShowAllBooks();
        break;
    case ShelfNavButton::Finish:
        exitBookEdit();
        break;
    case ShelfNavButton::GroupTitle:
        changeGroupTitle();
        break;
    default:
        ShelfRoutes::followNavButton(button, *this);
        break;
    }
}

void BookShelfVC::bookShelfMenu(ShelfMenuEntry entry)
{
    if (entry == ShelfMenuEntry::ManageBooks) {
        showMangeView();
    } else if (entry == ShelfMenuEntry::Style) {
        auto style = std::make_unique<QLStyleSettingController>();
        style->changeBookShowStyle =
            whileAlive(this, [this](ShelfPresentation type) { changeBookShowStyle(type); });
        pushOnto(navigationController(), std::move(style));
    } else {
        ShelfRoutes::openMenuPage(entry);
    }
    bookShelfNavControl()->menuBtnClose();
    bookShelfMenu()->hidenBookShelfMenu();
}

void BookShelfVC::changeGroupTitle()
{
    ShelfGroups::askForGroupTitle("重命名分组", this, [this](const QString &name) {
        m_dataSource.changeGroupTitle(name);
        bookShelfNavControl()->changeGroupTitleNow();
        m_content->bookShelfCollectionVC()->setCurrentTitle(name);
    });
}

void BookShelfVC::sendBookToGroup(const BookPtr &book)
{
    auto groups = std::make_unique<QLBookShelfGroupCollectionViewController>();
    groups->selBooks =
        book ? QList<BookPtr>{book} : m_dataSource.getBookArrFromeBookEditChooseArr();
    pushOnto(navigationController(), std::move(groups));
}

} // namespace ql
