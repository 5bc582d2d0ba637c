/*
 * Shows the shelf's rows as a scrolling list and turns taps, swipes and button presses into calls
 * on the data source or the delegate. The list view pulls what it needs through the hooks set in
 * setupRows, and the data source maps a row number to a book, group, ad or add-item entry. Which
 * rows stand open is kept in the data source by key, not in the cells, since cells are reused.
 * Entering and leaving a group runs in a fixed order: picture of the old rows, reload, then scroll
 * position.
 */
#include "Bookshelf/List/BookShelfTableVC.h"

#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/List/BookShelfTableViewCell.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"

#include <QLabel>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);

} // namespace

// Both pointers are kept as given and used later without a null check, so they must be valid for
// as long as this screen is in use.
BookShelfTableVC::BookShelfTableVC(BookShelfDataSource *dataSource, QLBookShelfVCDelegate *delegate)
    : m_dataSource(dataSource)
    , m_delegate(delegate)
{
    setNavigationBarHidden(true);
}

void BookShelfTableVC::viewDidLoad()
{
    m_tableView = new ShelfCollectionView;
    Look::setBackground(m_tableView->viewport(), background);
    fillWith(view(), m_tableView);
    setupRows();
    QLBaseViewController::viewDidLoad();
}

// The hooks capture this and look up the data source when called, so a reload picks up changed
// contents without setting them again. They are installed once, when the view loads.
void BookShelfTableVC::setupRows()
{
    ShelfCollectionView *list = m_tableView;
    list->layoutForWidth = [](int) {
        return ShelfCollectionView::Layout{.itemSize = QSize(0, BookShelfTableViewCell::rowHeight),
                                           .stretchesItems = true};
    };
    list->numberOfItems = [this] { return m_dataSource->numberOfRowsInSection(); };
    list->makeCell = [this](int) -> QWidget * {
        auto *cell = new BookShelfTableViewCell;
        cell->delegate.buttonTapped = [this](BookShelfTableViewCell *tapped,
                                             ShelfBookAction action) {
            buttonTapped(tapped, action);
        };
        // The row is looked up from the cell when the event comes, because a reused cell may by
        // then stand for another row than the one it was made for. The stored key lets
        // configureRow open the row again after scrolling or a reload.
        cell->delegate.cellDidOpen = [this](BookShelfTableViewCell *opened) {
            m_dataSource->openRowKeys.insert(
                m_dataSource->keyOfRow(m_tableView->indexOfCell(opened)));
        };
        cell->delegate.cellDidClose = [this](BookShelfTableViewCell *closed) {
            m_dataSource->openRowKeys.remove(
                m_dataSource->keyOfRow(m_tableView->indexOfCell(closed)));
        };
        return cell;
    };
    list->keyOfItem = [this](int row) { return m_dataSource->keyOfRow(row); };
    list->prepareForReuse = [](QWidget *cell) {
        static_cast<BookShelfTableViewCell *>(cell)->prepareForReuse();
    };
    list->configureCell = [this](QWidget *cell, int row) {
        configureRow(static_cast<BookShelfTableViewCell *>(cell), row);
    };

    auto *tap = new TapGesture(list->viewport(), [this](QPointF position) {
        const int row = m_tableView->indexAt(m_tableView->toContent(position.toPoint()));
        if (row < 0)
            return;
        auto *cell = static_cast<BookShelfTableViewCell *>(m_tableView->cellForItem(row));
        // A tap on an open row just closes it and selects nothing. While managing, this step is
        // skipped and the tap goes on to the selection.
        if (cell && cell->isOpen() && !m_dataSource->isManaging()) {
            cell->closeCell();
            return;
        }
        m_dataSource->didSelectRow(row, ShelfPresentation::List);
        // Selection marks are drawn from the data source by configureRow, so the rows are filled
        // again to show the change.
        if (m_dataSource->isManaging())
            m_tableView->reloadData();
    });
    // Goes over all visible cells, not just the one touched, so that a highlight left on another
    // row is cleared. A position outside the rows matches no cell and clears them all.
    tap->onDownChanged = [this](bool down, QPointF position) {
        const int row = m_tableView->indexAt(m_tableView->toContent(position.toPoint()));
        for (const auto &[shown, cell] : m_tableView->visibleCells())
            static_cast<BookShelfTableViewCell *>(cell)->setPressed(down && shown == row);
    };
}

// Fills the cell first and sets its open or managed state after that, because filling a book or an
// ad puts the cell back to closed. The cases that return skip the last step: the add-item row,
// groups and books being managed never slide open here.
void BookShelfTableVC::configureRow(BookShelfTableViewCell *cell, int row)
{
    const ShelfRow shown = m_dataSource->rowAt(row);
    switch (shown.kind) {
    case ShelfRow::Kind::AddItem:
        cell->setupAddItem();
        return;
    case ShelfRow::Kind::Ad:
        cell->fillItemWithAdAtIndexPathType(m_dataSource->advsInBookShelfArr[shown.index],
                                            m_dataSource->bookShelADType);
        break;
    case ShelfRow::Kind::Item: {
        const ShelfItem &item = m_dataSource->bookShelfArr[shown.index];
        if (const ShelfGroup *group = groupOf(item)) {
            cell->fillGroupAtIndexPath(*group);
            return;
        }
        const BookPtr book = bookOf(item);
        cell->fillItemAtIndexPath(book);
        if (m_dataSource->isManaging()) {
            cell->fillItemWithBookEidt(m_dataSource->isSelected(*book));
            return;
        }
        break;
    }
    }
    // The fill must come before this, as the width to open depends on whether the cell now holds
    // an ad, a local book or another book.
    if (m_dataSource->openRowKeys.contains(m_dataSource->keyOfRow(row)))
        cell->openCell();
}

void BookShelfTableVC::buttonTapped(BookShelfTableViewCell *cell, ShelfBookAction action)
{
    const int row = m_tableView->indexOfCell(cell);
    if (row < 0)
        return;
    const ShelfRow shown = m_dataSource->rowAt(row);
    if (action == ShelfBookAction::Delete) {
        // The key is looked up while the row still exists. After the deletion the same row number
        // could stand for another item, and the wrong key would be dropped.
        m_dataSource->openRowKeys.remove(m_dataSource->keyOfRow(row));
        if (shown.kind == ShelfRow::Kind::Ad) {
            deleteAdAtRow(shown.index);
            return;
        }
    }
    if (shown.kind != ShelfRow::Kind::Item)
        return;
    if (const BookPtr book = bookOf(m_dataSource->bookShelfArr[shown.index]))
        m_delegate->QLBookShelfVCDelegateTypeEntity(action, book);
}

// The argument is a position in advsInBookShelfArr, not a row of the table. A server ad is removed
// by the data source itself, which takes no index; other ads are just taken out of the array.
void BookShelfTableVC::deleteAdAtRow(int adIndex)
{
    if (m_dataSource->bookShelADType == ShelfAdType::Server)
        m_dataSource->deleteAdInBookShelf();
    else
        m_dataSource->advsInBookShelfArr.removeAt(adIndex);
    m_tableView->reloadData();
}

void BookShelfTableVC::reloadData()
{
    // Before viewDidLoad there is no list to reload, and the call does nothing.
    if (m_tableView)
        m_tableView->reloadData();
}

// Must run before the reload, since it takes its picture from the rows now on screen. With a width
// of 375 and fromRight true, the picture goes from 0 to -375 while the list comes from 375 to 0;
// false mirrors both.
void BookShelfTableVC::slide(bool fromRight)
{
    // The old rows slide out as a picture while the new ones come in beside them.
    m_transition.finish();
    auto *old = new QLabel(view());
    old->setPixmap(m_tableView->viewport()->grab());
    old->setGeometry(m_tableView->viewport()->geometry());
    old->show();
    const int width = view()->width();
    const int direction = fromRight ? 1 : -1;
    m_transition.run(
        transitionMs,
        [this, old, width, direction](double p) {
            old->move(int(-direction * width * p), old->y());
            m_tableView->move(int(direction * width * (1 - p)), 0);
        },
        [this, old] {
            // Removes the picture and puts the list exactly at 0.
            delete old;
            m_tableView->move(0, 0);
        });
}

// The offset is saved before the reload replaces the shelf's rows with the group's. There is one
// saved offset, so this holds one level of group.
void BookShelfTableVC::animatingToShowGroupBooks()
{
    m_lastOffset = m_tableView->contentOffset();
    slide(true);
    m_delegate->reloadBookShelfContent();
    m_tableView->setContentOffset({0, 0});
}

void BookShelfTableVC::closeGroupAnimation()
{
    slide(false);
    m_delegate->reloadBookShelfContent();
    // The saved offset belongs to the shelf's rows, so it is restored once they are back in the
    // list.
    m_tableView->setContentOffset(m_lastOffset);
}

// Looks through the visible cells alone. A row out of view needs nothing, because configureRow
// fills it when it comes into view. The search stops at the first match.
void BookShelfTableVC::tableViewBookCellDownloadFinishedAndRefresh(const QString &bookId)
{
    for (const auto &[row, widget] : m_tableView->visibleCells()) {
        auto *cell = static_cast<BookShelfTableViewCell *>(widget);
        if (cell->book() && cell->book()->bookId() == bookId) {
            cell->fillItemAtIndexPath(cell->book());
            return;
        }
    }
}

} // namespace ql
