#pragma once

#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Screen.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <functional>
#include <map>

namespace ql {

class Scroller;
struct ShelfChange;

/// A scrolling grid, or with one column a list, whose cells are widgets of a few kinds made only
/// for the items in view and reused as others scroll in, so that a long shelf costs no more than
/// one screen of it. Positions are in content coordinates unless said otherwise.
class ShelfCollectionView : public QAbstractScrollArea
{
public:
    struct Layout
    {
        QSize itemSize;
        QMargins insets;
        int columns = 1;
        /// Between two items of a row, and between rows.
        double interItemSpacing = 0;
        int lineSpacing = 0;
        /// A list's rows take the whole width.
        bool stretchesItems = false;
    };

    explicit ShelfCollectionView(QWidget *parent = nullptr);

    std::function<int()> numberOfItems;
    std::function<int(int index)> kindOfItem;
    std::function<QWidget *(int kind)> makeCell;
    /// Fills a new or reused cell for the item.
    std::function<void(QWidget *cell, int index)> configureCell;
    /// A cell goes back to the pool of its kind.
    std::function<void(QWidget *cell)> prepareForReuse;
    /// What stays the same for an item across reloads, for animated ones.
    std::function<QString(int index)> keyOfItem;
    std::function<Layout(int width)> layoutForWidth;

    void reloadData();
    /// Reloads, sliding the cells that stay from their old places to their new ones and fading
    /// out those that go.
    void reloadDataAnimated(std::function<void()> done = {});
    /// Takes in a change of the items: only the cells of items that came or changed are filled,
    /// and with animation those that stay slide to their places, those that go fade out and
    /// those that come fade in. A change that does not start from the items shown reloads all.
    void applyChange(const ShelfChange &change, Animated animated, std::function<void()> done = {});

    QRect frameOfItem(int index) const;
    /// -1 where there is no item.
    int indexAt(QPoint position) const;
    QWidget *cellForItem(int index) const;
    /// The index of a cell in view; -1 for one that is not.
    int indexOfCell(const QWidget *cell) const;
    /// The cells in view, by item index.
    const std::map<int, QWidget *> &visibleCells() const { return m_visible; }
    QPoint contentOffset() const;
    void setContentOffset(QPoint offset);
    QPoint toContent(QPoint viewportPosition) const;
    int contentHeight() const;
    Scroller *scroller() const { return m_scroller; }
    const Layout &currentLayout() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Slide
    {
        QWidget *cell;
        QRect from, to;
    };

    void updateLayout();
    /// Moves each cell from its old place to its new one, then calls `done`.
    void slide(const QList<Slide> &slides, std::function<void()> done);
    void layOutCells();
    QWidget *dequeueCell(int kind);
    void recycle(int index);
    void park(QWidget *cell);
    void fill(QWidget *cell, int index);
    void fadeOut(const QPixmap &picture, QRect place);

    Scroller *m_scroller;
    Layout m_layout;
    int m_count = 0;
    std::map<int, QWidget *> m_visible;
    QHash<int, QList<QWidget *>> m_pool;
    Animator m_reloadAnimator;
};

} // namespace ql
