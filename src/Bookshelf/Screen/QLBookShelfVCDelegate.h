#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

/// A batch or swipe action on books.
enum class ShelfBookAction { Delete = 0, Comment = 1, Detail = 2, MoveToGroup = 3 };

/// A button of the shelf's navigation bar.
enum class ShelfNavButton {
    Menu = 0,
    UserCentre = 1,
    ShowAll = 2,
    GroupTitle = 3,
    Back = 5,
    SelectAll = 6,
    Finish = 9,
    SignIn = 10,
};

/// Which of the shelf's two presentations show their items, as a folder opens or closes.
enum class ShownPresentations { None, GridOnly, Both };

/// What the grid, the list and the navigation bar ask of the shelf screen. Each call is optional.
class QLBookShelfVCDelegate
{
public:
    virtual ~QLBookShelfVCDelegate() = default;

    virtual void hiddenTableViewCollectionView(ShownPresentations /*shown*/) {}
    virtual void reloadBookShelfContent() {}
    virtual void refreshNoChooseBook() {}
    virtual void selectedLongPressedItem(bool /*isLocalFile*/) {}
    virtual void showMangeView() {}
    virtual void managerBooks() {}
    /// A null book stands for the selection.
    virtual void QLBookShelfVCDelegateTypeEntity(ShelfBookAction /*action*/, const BookPtr &) {}
    virtual void bookShelfNavButtonClick(ShelfNavButton /*button*/) {}
};

} // namespace ql
