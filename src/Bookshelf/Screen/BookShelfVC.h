#pragma once

#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Bookshelf/Screen/ShelfChores.h"
#include "Platform/Core/CoalescedCall.h"
#include "Shell/QLBaseViewController.h"

#include <memory>
#include <optional>

namespace ql {

class BookShelfAD;
class BookShelfMenu;
class BookShelfNavControl;
class QLBookShelfTopVC;
class ShelfContent;
class ShelfHeader;
enum class ShelfMenuEntry;

/// The first tab: the header, the shelf as a cover grid or a list over one model, the navigation
/// bar, the menu, the ads and the empty-shelf tip. When the stored books change it hands the
/// model's one change to the presentation shown, which animates just the positions concerned.
/// Its batch, group and menu actions are in BookShelfVCActions.cpp.
class BookShelfVC : public QLBaseViewController, public QLBookShelfVCDelegate
{
public:
    BookShelfVC();
    ~BookShelfVC() override;

    ShelfChores chores;

    void setBookType(ShelfPresentation type) { m_bookType = type; }

    BookShelfDataSource &bookShelfDataSource() { return m_dataSource; }
    BookShelfNavControl *bookShelfNavControl();
    BookShelfMenu *bookShelfMenu();
    BookShelfAD *bookShelfAD();
    QLBookShelfTopVC *bookShelfTopVC() const;

    /// Rebuilds from the stored books and animates what changed.
    void reloadBookShelfContent() override;
    /// Rebuilds and fills every cell anew, without animation.
    void refreshBookShelf();
    void hiddenTableViewCollectionView(ShownPresentations shown) override;
    void vaildAndGotoBookReaderWithBook(const BookPtr &book);
    void checkToReadOnceLaunch();
    void changeBookShowStyle(ShelfPresentation type);
    void showAdViewWithAD(const AdvPtr &ad);

    void showMangeView() override;
    void managerBooks() override;
    void exitBookEdit();
    void selectedLongPressedItem(bool isLocalFile) override;
    void refreshNoChooseBook() override;
    void QLBookShelfVCDelegateTypeEntity(ShelfBookAction action, const BookPtr &book) override;
    void bookShelfNavButtonClick(ShelfNavButton button) override;
    void bookShelfMenu(ShelfMenuEntry entry);
    void changeGroupTitle();
    void sendBookToGroup(const BookPtr &book);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;
    void handleLanguageChangeNotification() override;

private:
    void observeNotifications();
    void createView();
    void changeBookShelfShowType();
    /// Shows the model's items after a rebuild: through the change, or by filling every cell.
    void showItems(const std::optional<ShelfChange> &change);
    void refreshBookShelfWhenNoBook();
    void refreshBookShelfWhenHasBook();
    void cellClickTypeEntity(const ShelfClick &click);
    void deleteBooks(const BookPtr &book);
    void layOutContent();

    BookShelfDataSource m_dataSource;
    ShelfPresentation m_bookType = ShelfPresentation::Grid;
    std::unique_ptr<ShelfContent> m_content;
    std::unique_ptr<ShelfHeader> m_header;
    std::unique_ptr<BookShelfNavControl> m_navControl;
    std::unique_ptr<BookShelfAD> m_ad;
    BookShelfMenu *m_menu = nullptr;
    /// The notices of stored books come one for each book, a thousand for an archive: the shelf
    /// takes them a few times a second.
    /// From the load until the event loop's next turn, in which nothing can have changed the
    /// stored books since the shelf was filled.
    bool m_isJustFilled = false;
    CoalescedCall m_storedBooksChanged{std::chrono::milliseconds(250),
                                       [this] { reloadBookShelfContent(); }};
};

} // namespace ql
