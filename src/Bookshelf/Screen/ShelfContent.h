#pragma once

#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"

class QWidget;

namespace ql {

class BookShelfCollectionVC;
class BookShelfTableVC;
class EmptyShelfTip;
class Screen;
class ShelfCollectionView;

/// The area below the shelf's header: the cover grid and the list over the one model, each made
/// on first use, of which the chosen one covers the other, and the tip over an empty whole shelf.
/// A change of the items shows in the chosen presentation; the other is filled anew when chosen.
class ShelfContent
{
public:
    ShelfContent(Screen &shelf, BookShelfDataSource &dataSource, QLBookShelfVCDelegate &delegate);

    QWidget *view() const { return m_view; }
    BookShelfCollectionVC *bookShelfCollectionVC();
    BookShelfTableVC *bookShelfTableVC();
    void choose(ShelfPresentation presentation);
    ShelfCollectionView *itemsView();

    /// Fills every cell of the chosen presentation anew.
    void reload();
    void show(const ShelfChange &change);
    void setShown(ShownPresentations shown);
    /// The folder's rectangle is the grid's, in its content coordinates.
    void animatedToShowGroup(QRect folder);
    void animatedToShowAllBooks();
    /// After a download of the book's text finished.
    void refreshBook(const QString &bookId);
    void layOut(QRect frame);

    void showEmptyTip(bool shown);
    /// Hides the tip's picture when the height left is short.
    void adaptNoBookTipViewToHeight(int height);
    void updateTexts();

private:
    Screen &m_shelf;
    BookShelfDataSource &m_dataSource;
    QLBookShelfVCDelegate &m_delegate;
    QWidget *m_view;
    ShelfPresentation m_presentation = ShelfPresentation::Grid;
    BookShelfCollectionVC *m_grid = nullptr;
    BookShelfTableVC *m_list = nullptr;
    EmptyShelfTip *m_tip = nullptr;
};

} // namespace ql
