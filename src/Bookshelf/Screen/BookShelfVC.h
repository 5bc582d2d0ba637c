#pragma once

#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <memory>

namespace ql {

class BookShelfAD;
class BookShelfCollectionVC;
class BookShelfMenu;
class BookShelfNavControl;
class BookShelfTableVC;
class EmptyShelfTip;
class QLBookShelfTopVC;

/// The first tab: the header, the shelf as a cover grid or a list over one model, the navigation
/// bar, the menu, the ads and the empty-shelf tip. It rebuilds the shelf from the stored books
/// whenever they change, animating what moved or went, and hands a tapped book to the check that
/// opens it. Its batch, group, menu and header actions are in BookShelfVCActions.cpp.
class BookShelfVC : public QLBaseViewController, public QLBookShelfVCDelegate
{
public:
    BookShelfVC();
    ~BookShelfVC() override;

    void setBookType(ShelfPresentation type) { m_bookType = type; }
    ShelfPresentation bookType() const { return m_bookType; }

    BookShelfDataSource &bookShelfDataSource() { return m_dataSource; }
    BookShelfCollectionVC *bookShelfCollectionVC();
    BookShelfTableVC *bookShelfTableVC();
    BookShelfNavControl *bookShelfNavControl();
    BookShelfMenu *bookShelfMenu();
    BookShelfAD *bookShelfAD();
    QLBookShelfTopVC *bookShelfTopVC() const { return m_topVC; }

    void reloadBookShelfContent() override;
    void refreshBookShelf();
    void hiddenTableViewCollectionView(bool hideList, bool hideGrid) override;
    void vaildAndGotoBookReaderWithBook(const BookPtr &book);
    void checkToReadOnceLaunch();
    void changeBookShowStyle(ShelfPresentation type);
    void showAdViewWithAD(const AdvPtr &ad);
    /// Tells the ad network that its ad is on the shelf.
    void showNativeAd();
    /// The tip is shown over an empty whole shelf.
    bool isShowingNoBookTip() const;
    void adaptNoBookTipViewToHeight(int height);

    // Manage mode, groups, the menu and the header: BookShelfVCActions.cpp.

    void showMangeView() override;
    void managerBooks() override;
    void exitBookEdit();
    void selectedLongPressedItem(bool isLocalFile) override;
    void refreshNoChooseBook() override;
    void QLBookShelfVCDelegateTypeEntity(ShelfBookAction action, const BookPtr &book) override;
    void bookShelfNavButtonClick(ShelfNavButton button) override;
    void bookShelfMenu(int code);
    void changeGroupTitle();
    void sendBookToGroup(const BookPtr &book);
    void gotoSigninWebVC();
    void checkAndUpdateTopVC();
    /// The header's action; false when it was refused.
    bool bookShelfTopVCWantToDoActionObject(int action, const QVariant &object);
    void bookShelfTopVCWantToChangeHeight(int height);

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
    void setupTopVC();
    void changeBookShelfShowType();
    void reloadCurrentPresentation();
    void animateCurrentPresentation();
    void refreshBookShelfWhenNoBook();
    void refreshBookShelfWhenHasBook();
    void cellClickTypeEntity(const ShelfClick &click);
    void refreshSelectionCounters();
    void animatedToShowGroup(QRect folder);
    void animatedToShowAllBooks();
    void performActionForAddItemInBookShelf();
    void handleOpenurlBook();
    void layOutContent();
    QWidget *currentViewport();

    BookShelfDataSource m_dataSource;
    ShelfPresentation m_bookType = ShelfPresentation::Grid;
    QWidget *m_contentView = nullptr;
    BookShelfCollectionVC *m_collectionVC = nullptr;
    BookShelfTableVC *m_tableVC = nullptr;
    std::unique_ptr<BookShelfNavControl> m_navControl;
    std::unique_ptr<BookShelfAD> m_ad;
    BookShelfMenu *m_menu = nullptr;
    QLBookShelfTopVC *m_topVC = nullptr;
    EmptyShelfTip *m_noBookTipView = nullptr;
    int m_headerHeight = 0;
    Animator m_headerAnimator;
};

} // namespace ql
