#pragma once

#include "Bookshelf/Grid/GridMetrics.h"
#include "Foundation/Books/Book.h"
#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <QPointer>
#include <QTimer>

class QLabel;

namespace ql {

class BookShelfDataSource;
class LongPressGesture;
class PanGesture;
class QLBookCollectionViewCell;
class QLBookShelfVCDelegate;
class ShelfCollectionView;
struct Pan;

/// The cover grid of the shelf. Its model fills the cells and takes the taps; the grid adds the
/// long press, the drag of a book onto a folder in manage mode with an upward auto-scroll, and the
/// animated opening and closing of folders. Only the cells in view exist.
class BookShelfCollectionVC : public QLBaseViewController
{
public:
    BookShelfCollectionVC(BookShelfDataSource *dataSource, QLBookShelfVCDelegate *delegate);

    ShelfCollectionView *collectionView() const { return m_collectionView; }
    void reloadData();

    /// Allowed only while there is a group to drop onto; forbidding always works.
    void canPanGestureUse(bool allowed);
    bool isPanGestureEnabled() const;
    /// The rectangle is the folder's in the grid's content coordinates.
    void animatingToShowGroupBooks(QRect folder);
    void closeGroupAnimation();
    void collectionViewBookCellDownloadFinishedAndRefresh(const QString &bookId);
    void setCurrentTitle(const QString &title) { m_currentTitle = title; }

    GridMetrics metrics() const;
    int numOfLine() const;

protected:
    void viewDidLoad() override;

private:
    enum CellKind { BookCell = 0, GroupCell = 1 };

    void setupCells();
    void addGestures();
    void setPressedCell(int index, bool pressed);
    /// Keeps what lies under a press, which its tap opens.
    void notePress(QPointF position);
    /// The shown position that the press lay on, while it is still where it was and holds what
    /// it held; -1 once the shelf has moved or changed under the pointer.
    int pressedIndexIfUnmoved() const;
    QRect frameInWindow(int index) const;
    void longPressActionPath(int index);
    void handleLongPressForAdInBookShelf(int adIndex);

    bool gestureRecognizerShouldBegin(QPointF position) const;
    void panBegan(const Pan &pan);
    void panChanged(const Pan &pan);
    void panEnded(const Pan &pan);
    int groupIndexAt(QPoint contentPosition) const;
    bool acceptsDrop(QPoint finger, QPoint corner, int groupIndex) const;
    void lightFolder(int index);
    void removeSnapImage();
    void resposeToScrollToTop(double y);
    void startScrolling();
    void stopScrolling();
    void updateScroll();

    QRectF coverSlotInGroup(int index) const;

    BookShelfDataSource *m_dataSource;
    QLBookShelfVCDelegate *m_delegate;
    ShelfCollectionView *m_collectionView = nullptr;
    PanGesture *m_pan = nullptr;
    /// In manage mode a press held on a book lifts it, whichever way it then moves.
    LongPressGesture *m_lift = nullptr;
    QPointF m_liftStart;
    QString m_currentTitle;

    /// The item under the last press: a tap opens it, and only it.
    struct Press
    {
        int index = -1;
        QString key;
        QRect frame;
    };
    Press m_press;

    // The drag.
    BookPtr m_selectedBook;
    /// Where the dragged book stood in the model's list.
    int m_currentPath = -1;
    QLabel *m_cellImageView = nullptr;
    QPointer<QLBookCollectionViewCell> m_lastCell;
    QTimer m_timer;
    double m_pointsPerSecond = 150;
    double m_lastFingerY = 0;

    // The folder that is open.
    QRect m_rect;
    QPoint m_lastOffset;
    int m_lastCountOfGroups = 0;
    int m_index = 0;
    Animator m_folderAnimator;
};

} // namespace ql
