/*
 * Shows a long run of items through a few widgets, kept either in a map of cells in view by item
 * index or, hidden, in a pool by kind. The owner supplies counts, kinds, cells and contents
 * through callbacks and then asks for a reload or hands over a change. Each route updates the
 * count and the map first, then the layout and scroll range, and ends in one pass that parks cells
 * out of range and fills the gaps. Scrolling and resizing end in that same pass. Animations start
 * only after it, because it finishes any slide still running.
 */
#include "Bookshelf/Grid/ShelfCollectionView.h"

#include "Bookshelf/Model/ShelfChange.h"
#include "Platform/Ui/Scroller.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>

namespace ql {

namespace {

// Slides and fades share this length, so the parts of one change run side by side for the same
// time.
constexpr int reloadMs = 250;
// Stamped on a cell when it is made and not changed afterwards, so a parked cell can find the pool
// it belongs to.
constexpr const char *kindProperty = "shelfCellKind";
/// The key of the item that a cell was filled with, which outlives a change of the items.
constexpr const char *keyProperty = "shelfCellKey";

} // namespace

// Only the vertical direction scrolls, which is why the horizontal bar is off and the content
// offset has x fixed at 0.
ShelfCollectionView::ShelfCollectionView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_scroller(new Scroller(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Takes the items afresh without knowing what changed: each cell in view is refilled for the index
// it already shows, or parked if that index is gone or now has another kind.
void ShelfCollectionView::reloadData()
{
    m_reloadAnimator.finish();
    m_count = numberOfItems ? numberOfItems() : 0;
    // The cells in view are filled again where they stand, so that a press on one survives.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // The iterator moves on before the body runs, because recycling erases this entry from the
        // map and would invalidate an iterator still on it.
        const auto [index, cell] = *it++;
        const int kind = kindOfItem ? kindOfItem(index) : 0;
        if (index >= m_count || cell->property(kindProperty).toInt() != kind) {
            recycle(index);
            continue;
        }
        if (prepareForReuse)
            prepareForReuse(cell);
        fill(cell, index);
    }
    // The layout comes first, since the pass over the cells reads its columns, item size and
    // scroll range.
    updateLayout();
    layOutCells();
}

void ShelfCollectionView::applyChange(const ShelfChange &change, Animated animated,
                                      std::function<void()> done)
{
    // A slide still running is finished first, so that the geometries recorded below are not read
    // halfway through it.
    m_reloadAnimator.finish();
    const int count = numberOfItems ? numberOfItems() : 0;
    // The positions in a change mean something only between the two counts it was made for. If the
    // view shows 10 items and the change starts from 9, the indices would land on the wrong cells,
    // so everything is reloaded.
    if (change.isNewList || change.oldCount != m_count || change.newCount != count) {
        reloadData();
        if (done)
            done();
        return;
    }
    // The first items of an empty view come as they are: there was nothing to follow with the eye.
    const bool animates = animated == Animated::Yes && isVisible() && m_count > 0;
    // Indexed by old position; a negative entry means that the item is gone. Removing item 1 of
    // four gives 0, -1, 1, 2, so the cell at 2 is entered again under 1.
    const QList<int> newPositions = change.newPositions();
    const QSet<int> changed(change.changed.cbegin(), change.changed.cend());
    const QSet<int> inserted(change.inserted.cbegin(), change.inserted.cend());
    QHash<QWidget *, QRect> before;
    std::map<int, QWidget *> staying;
    for (const auto &[index, cell] : m_visible) {
        const int to = newPositions.value(index, -1);
        if (to < 0) {
            // The picture must be taken before the cell is parked, because parking hides it and
            // may clear its contents.
            if (animates)
                fadeOut(cell->grab(), cell->geometry());
            park(cell);
            continue;
        }
        before.insert(cell, cell->geometry());
        staying.emplace(to, cell);
    }
    // The new indices are gathered in a separate map, since changing keys in place could run into
    // a cell that has not moved yet. The map and the count must agree before the layout is
    // updated, because a shrinking scroll range can scroll the view and lay out cells at once.
    m_visible = std::move(staying);
    m_count = change.newCount;
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        const auto [index, cell] = *it++;
        const int kind = kindOfItem ? kindOfItem(index) : 0;
        // A cell of another kind cannot show this item, so it is parked and the layout pass
        // fetches one that can.
        if (cell->property(kindProperty).toInt() != kind) {
            recycle(index);
            continue;
        }
        // The key tells of a change that happened beside this one, such as an ad taken away.
        const bool isStale =
            keyOfItem && cell->property(keyProperty).toString() != keyOfItem(index);
        if (changed.contains(index) || isStale) {
            if (prepareForReuse)
                prepareForReuse(cell);
            fill(cell, index);
        }
    }
    updateLayout();
    layOutCells();
    if (!animates) {
        if (done)
            done();
        return;
    }
    QList<Slide> slides;
    for (const auto &[index, cell] : m_visible) {
        // A cell known from before slides if its place differs. Of the others only inserted items
        // fade in; an old item that merely came into view, say from below after a removal, appears
        // at once.
        if (const auto from = before.constFind(cell); from != before.cend()) {
            if (*from != cell->geometry())
                slides.append({cell, *from, cell->geometry()});
        } else if (inserted.contains(index)) {
            setOpacity(cell, 0);
            fadeTo(cell, 1, reloadMs);
        }
    }
    // The callback waits for the slide alone. When nothing moves it runs straight away, even while
    // fades are still going.
    slide(slides, std::move(done));
}

// Compares the views before and after a reload by item key, as the indices of the two lists cannot
// be matched. It needs keyOfItem to be set. An item with a new key simply appears, and one whose
// key is no longer in view fades out, even if it has only moved off screen.
void ShelfCollectionView::reloadDataAnimated(std::function<void()> done)
{
    m_reloadAnimator.finish();
    QHash<QString, QRect> before;
    QHash<QString, QPixmap> leaving;
    for (const auto &[index, cell] : m_visible) {
        const QString key = cell->property(keyProperty).toString();
        before.insert(key, cell->geometry());
        // Places and pictures are taken before the reload, which refills these same widgets with
        // other items.
        leaving.insert(key, cell->grab());
    }
    reloadData();
    QList<Slide> slides;
    for (const auto &[index, cell] : m_visible) {
        const QString key = keyOfItem(index);
        leaving.remove(key);
        if (const auto from = before.constFind(key); from != before.cend())
            slides.append({cell, *from, cell->geometry()});
    }
    for (auto gone = leaving.cbegin(); gone != leaving.cend(); ++gone)
        fadeOut(gone.value(), before.value(gone.key()));
    slide(slides, std::move(done));
}

void ShelfCollectionView::slide(const QList<Slide> &slides, std::function<void()> done)
{
    if (slides.isEmpty()) {
        if (done)
            done();
        return;
    }
    // The layout pass has already put the cells at their ends, so they are set back to their
    // starts before the animation begins.
    for (const Slide &slide : slides)
        slide.cell->setGeometry(slide.from);
    m_reloadAnimator.run(
        reloadMs,
        [slides](double progress) {
            for (const Slide &slide : slides) {
                slide.cell->setGeometry(
                    interpolate(QRectF(slide.from), QRectF(slide.to), progress).toRect());
            }
        },
        std::move(done));
}

void ShelfCollectionView::fadeOut(const QPixmap &picture, QRect place)
{
    // The cell itself is reused at once, so a picture of it fades in its place.
    auto *ghost = new QLabel(viewport());
    ghost->setPixmap(picture);
    ghost->setGeometry(place);
    // Clicks pass through the fading picture to the cell that has taken its place.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->show();
    fadeTo(ghost, 0, reloadMs, [ghost] { ghost->deleteLater(); });
}

// Gives the place in content coordinates; the layout pass subtracts the scroll offset. With 3
// columns, index 7 falls in column 1 of row 2.
QRect ShelfCollectionView::frameOfItem(int index) const
{
    const Layout &l = m_layout;
    const int column = index % std::max(1, l.columns);
    const int row = index / std::max(1, l.columns);
    const int width = l.stretchesItems ? viewport()->width() - l.insets.left() - l.insets.right()
                                       : l.itemSize.width();
    const double x = l.insets.left() + column * (l.itemSize.width() + l.interItemSpacing);
    const int y = l.insets.top() + row * (l.itemSize.height() + l.lineSpacing);
    // Rounding comes after the multiplication, so a fractional spacing does not add up to an error
    // across the row. With width 100, spacing 10.5 and no inset, columns 1 and 2 start at 111 and
    // 221.
    return QRect(int(std::round(x)), y, width, l.itemSize.height());
}

int ShelfCollectionView::indexAt(QPoint position) const
{
    const Layout &l = m_layout;
    const int rowPitch = l.itemSize.height() + l.lineSpacing;
    // Points above the first row are refused here, because integer division rounds toward zero and
    // would count those just above it as row 0.
    if (rowPitch <= 0 || position.y() < l.insets.top())
        return -1;
    const int row = (position.y() - l.insets.top()) / rowPitch;
    const double columnPitch = l.itemSize.width() + l.interItemSpacing;
    const int column =
        l.stretchesItems ? 0 : int(std::floor((position.x() - l.insets.left()) / columnPitch));
    if (column < 0 || column >= l.columns)
        return -1;
    const int index = row * l.columns + column;
    // The division also assigns the gaps between items to a cell, so the frame itself decides
    // whether the point hits.
    if (index >= m_count || !frameOfItem(index).contains(position))
        return -1;
    return index;
}

QWidget *ShelfCollectionView::cellForItem(int index) const
{
    const auto found = m_visible.find(index);
    return found == m_visible.end() ? nullptr : found->second;
}

int ShelfCollectionView::indexOfCell(const QWidget *cell) const
{
    for (const auto &[index, shown] : m_visible) {
        if (shown == cell)
            return index;
    }
    return -1;
}

QPoint ShelfCollectionView::contentOffset() const
{
    return {0, verticalScrollBar()->value()};
}

void ShelfCollectionView::setContentOffset(QPoint offset)
{
    verticalScrollBar()->setValue(offset.y());
    // An unchanged scroll value triggers no scroll, so the cells are laid out here in any case.
    layOutCells();
}

QPoint ShelfCollectionView::toContent(QPoint viewportPosition) const
{
    return viewportPosition + contentOffset();
}

int ShelfCollectionView::contentHeight() const
{
    const Layout &l = m_layout;
    // Rounds up, so a partly filled row counts: 7 items in 3 columns make (7 + 2) / 3 = 3 rows,
    // with two line spacings between them.
    const int rows = (m_count + std::max(1, l.columns) - 1) / std::max(1, l.columns);
    if (rows == 0)
        return 0;
    return l.insets.top() + rows * l.itemSize.height() + (rows - 1) * l.lineSpacing
           + l.insets.bottom();
}

void ShelfCollectionView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateLayout();
    // A new width may change every cell's measures; a new height only shows more or fewer.
    if (event->size().width() != event->oldSize().width()) {
        for (auto it = m_visible.begin(); it != m_visible.end();)
            recycle((it++)->first);
    }
    layOutCells();
}

void ShelfCollectionView::scrollContentsBy(int, int)
{
    layOutCells();
}

void ShelfCollectionView::updateLayout()
{
    if (layoutForWidth)
        m_layout = layoutForWidth(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content shorter than the viewport gives the range 0 to 0. Content of 1000 in a viewport of
    // 600 scrolls to 400 at most.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void ShelfCollectionView::layOutCells()
{
    // A slide moves cells between places in the view as it stood; once the view scrolls or
    // resizes, those cells may hold other items elsewhere, and the slide would leave them where a
    // tap reaches a neighbour.
    m_reloadAnimator.finish();
    const Layout &l = m_layout;
    const int rowPitch = std::max(1, l.itemSize.height() + l.lineSpacing);
    const int top = contentOffset().y();
    const int firstRow = std::max(0, (top - l.insets.top()) / rowPitch);
    const int lastRow = (top + viewport()->height() - l.insets.top()) / rowPitch;
    const int first = firstRow * l.columns;
    // With a row pitch of 150, a top inset of 20, an offset of 320, a height of 500 and 3 columns,
    // rows 2 to 5 are in view, so items 6 to 17, cut at the last item. An empty view gives -1,
    // which parks every cell and fills none.
    const int last = std::min(m_count - 1, (lastRow + 1) * l.columns - 1);

    // Cells out of range are parked first, so the loop below can take them from the pool instead
    // of making new ones.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        const int index = (it++)->first;
        if (index < first || index > last)
            recycle(index);
    }
    for (int index = first; index <= last; ++index) {
        QWidget *cell = cellForItem(index);
        if (!cell) {
            cell = dequeueCell(kindOfItem ? kindOfItem(index) : 0);
            m_visible.emplace(index, cell);
            fill(cell, index);
        }
        cell->setGeometry(frameOfItem(index).translated(0, -top));
        cell->show();
    }
}

// Takes a parked cell of the kind or makes one. The viewport becomes the parent of a new cell and
// so destroys it in the end, whether it is then in view or parked.
QWidget *ShelfCollectionView::dequeueCell(int kind)
{
    QList<QWidget *> &pool = m_pool[kind];
    if (!pool.isEmpty())
        return pool.takeLast();
    QWidget *cell = makeCell(kind);
    cell->setParent(viewport());
    cell->setProperty(kindProperty, kind);
    return cell;
}

void ShelfCollectionView::recycle(int index)
{
    const auto found = m_visible.find(index);
    if (found == m_visible.end())
        return;
    QWidget *cell = found->second;
    m_visible.erase(found);
    park(cell);
}

// Leaves m_visible alone, so the caller must take the cell out of it; otherwise one widget could
// serve two items.
void ShelfCollectionView::park(QWidget *cell)
{
    cell->hide();
    if (prepareForReuse)
        prepareForReuse(cell);
    m_pool[cell->property(kindProperty).toInt()].append(cell);
}

// The key is stamped together with the contents, so a later comparison tells whether the cell
// still shows the item at its index.
void ShelfCollectionView::fill(QWidget *cell, int index)
{
    configureCell(cell, index);
    if (keyOfItem)
        cell->setProperty(keyProperty, keyOfItem(index));
}

} // namespace ql
