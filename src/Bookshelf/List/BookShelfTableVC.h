#pragma once

#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class BookShelfDataSource;
enum class ShelfBookAction;
class BookShelfTableViewCell;
class QLBookShelfVCDelegate;
class ShelfCollectionView;

/// The list presentation of the shelf: one row of 108 points for each item, rows that slide open
/// to their actions, and a sideways push into and out of a group that keeps the shelf's scroll
/// position. Only the rows in view exist.
class BookShelfTableVC : public QLBaseViewController
{
public:
    static constexpr int transitionMs = 250;

    BookShelfTableVC(BookShelfDataSource *dataSource, QLBookShelfVCDelegate *delegate);

    ShelfCollectionView *tableView() const { return m_tableView; }
    void reloadData();
    void animatingToShowGroupBooks();
    void closeGroupAnimation();
    void tableViewBookCellDownloadFinishedAndRefresh(const QString &bookId);

protected:
    void viewDidLoad() override;

private:
    void setupRows();
    void configureRow(BookShelfTableViewCell *cell, int row);
    void buttonTapped(BookShelfTableViewCell *cell, ShelfBookAction action);
    void deleteAdAtRow(int row);
    void slide(bool fromRight);

    BookShelfDataSource *m_dataSource;
    QLBookShelfVCDelegate *m_delegate;
    ShelfCollectionView *m_tableView = nullptr;
    QPoint m_lastOffset;
    Animator m_transition;
};

} // namespace ql
