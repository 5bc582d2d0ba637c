#pragma once

#include "Bookshelf/Model/ShelfChange.h"
#include "Bookshelf/Model/ShelfItem.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QRect>
#include <QSet>
#include <functional>

namespace ql {

enum class BookShelfStatus { Normal = 0, Manage = 1 };
using ShelfPresentation = ShelfShowType;

/// What a tap on a cell asks of the shelf screen.
enum class ShelfClickType {
    OpenGroup = 0,
    AddItem = 1,
    OpenBook = 2,
    Selected = 3,
    Deselected = 4,
    ServerAd = 5,
    NativeAd = 6,
};

struct ShelfClick
{
    ShelfClickType type;
    BookPtr book;
    AdvPtr ad;
    /// Of the group folder that the grid opens, in the grid's content coordinates.
    QRect groupFrame;
    int adIndex = -1;
};

/// What a shown position holds.
struct ShelfRow
{
    enum class Kind { Ad, Item, AddItem };
    Kind kind = Kind::AddItem;
    /// Into advsInBookShelfArr or bookShelfArr.
    int index = 0;
};

/// Book ids in the order of their choosing, which tells whether it holds one without a scan: every
/// cell of a shelf of thousands asks it at each reload in manage mode.
class ChosenBookIds
{
public:
    bool contains(const QString &bookId) const { return m_ids.contains(bookId); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    auto begin() const { return m_order.cbegin(); }
    auto end() const { return m_order.cend(); }

    void append(const QString &bookId)
    {
        if (m_ids.contains(bookId))
            return;
        m_ids.insert(bookId);
        m_order.append(bookId);
    }
    void removeAll(const QString &bookId)
    {
        if (m_ids.remove(bookId))
            m_order.removeAll(bookId);
    }
    void clear()
    {
        m_ids.clear();
        m_order.clear();
    }

private:
    QSet<QString> m_ids;
    QStringList m_order;
};

/// The one model behind the grid and the list: the ordered items of the whole shelf or of one
/// group, the ads among them, the add item after them, and manage mode's selection. A reload
/// rebuilds it from the stored books once, in time linear in the shelf after one sort, and tells
/// the presentations which shown positions came, went, moved or changed. Main thread only.
class BookShelfDataSource
{
public:
    BookShelfDataSource();

    /// Shown in display order.
    QList<ShelfItem> bookShelfArr;
    QList<ShelfAd> advsInBookShelfArr;
    ShelfAdType bookShelADType = ShelfAdType::Server;
    /// The selected books' ids in the order of selection. Ids and not positions, since a reload
    /// may reorder the shelf under the selection.
    ChosenBookIds bookEditChooseArr;
    /// The list rows whose swipe buttons are open, by item key.
    QSet<QString> openRowKeys;
    BookShelfStatus bookShelfStatu = BookShelfStatus::Normal;
    /// kAllBooksGroup for the whole shelf, else the name of the group shown.
    QString currentGroupTitle = kAllBooksGroup;
    bool isShowingTableGroup = false;
    bool isShowingCollectGroup = false;
    ShelfPresentation presentController = ShelfPresentation::Grid;
    /// The shelf screen.
    std::function<void(const ShelfClick &click)> cellClickTypeEntity;

    bool isWholeShelf() const;
    bool isManaging() const { return bookShelfStatu == BookShelfStatus::Manage; }

    /// Rebuilds bookShelfArr for the group shown and returns how the shown positions changed
    /// since the last reload or markShown(). A book brought to the front or books taken away
    /// mark the recommended books as seen.
    ShelfChange reload();
    /// The positions as shown now become the base of the next change, after every cell was filled.
    void markShown();

    /// Fills bookShelfArr with the books of the group, or all of them, newest first.
    void getBookArrWithBookGroupName(const QString &groupName);
    /// On the whole shelf, folds the grouped books into folders placed first, one for each group.
    void handleGroupData();
    void showAllBooks();

    int numberOfRowsInSection() const;
    ShelfRow rowAt(int row) const;
    /// The shown position of bookShelfArr[index].
    int rowOfItem(int index) const;
    /// What stays the same for a shown position across reloads.
    QString keyOfRow(int row) const;
    /// -1 if the book is not shown as an item of its own.
    int indexOfBook(const QString &bookId) const;

    /// A tap at a shown position. `cellFrame` is that of the tapped cell, for a folder to open
    /// from.
    void didSelectRow(int row, ShelfPresentation presentation, QRect cellFrame = {});

    bool isSelected(const Book &book) const;
    void addItemToChooseArr(const Book &book);
    void removeItemFromChooseArr(const Book &book);
    /// The selected books in the order of selection.
    QList<BookPtr> getBookArrFromeBookEditChooseArr() const;
    /// Null unless exactly one book is selected.
    BookPtr singleSelectedBook() const;
    /// Selects every book item, or nothing.
    void selectAllBooks(bool all);

    /// Deletes every selected book and clears the selection.
    void deleteBookShelfItem();
    /// Deletes the book's files and record; an online book is also taken off the online shelf.
    static void deleteBookInBookShelf(const BookPtr &book);
    /// Drops every server ad.
    void deleteAdInBookShelf();

    static void addBookToGroup(const BookPtr &book, const QString &groupName);
    /// Renames the group shown; the caller has checked the name.
    void changeGroupTitle(const QString &name);
    void removeEmptyGroup(const QString &groupName);

    /// A drag takes the book at the index out of the list, in memory, and puts it back at its end.
    void changePosition(int index);
    void getBackBook(int index, const BookPtr &book);

    /// Whether a reload from `oldItems` to bookShelfArr may be animated as a move or removals.
    bool isNeedsAnimotionOfBookInBookShelfWithOldBooks(const QList<ShelfItem> &oldItems) const;

    /// The books recommended to a new user. The callback runs only when new books were stored.
    void requestRecommendsBooksWithBlock(std::function<void()> callback);

private:
    QList<ShelfItem> itemsOfGroup(const QList<BookPtr> &sortedBooks, const QString &name) const;
    QList<ShelfItem> itemsFoldedIntoGroups(const QList<BookPtr> &sortedBooks) const;
    bool isRearrangedByUser(const QList<ShelfItem> &oldItems) const;
    void releaseRemovedBooks(QList<ShelfItem> oldItems) const;
    /// For a book of the store whose record is gone.
    static void tellOnlineShelfOfRemoval(const BookPtr &book);
    QList<ShownRow> shownRows() const;
    bool isDragged(const Book &book) const;
    void send(const ShelfClick &click) const;
    void toggleSelection(const BookPtr &book);

    /// The book that a drag holds out of the list; a reload leaves it out too.
    QString m_draggedBookId;
    /// The positions that the presentations show, and of which list, as of the last reload.
    QList<ShownRow> m_shownRows;
    QString m_shownGroup = kAllBooksGroup;
};

} // namespace ql
