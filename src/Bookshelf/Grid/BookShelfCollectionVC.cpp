/*
 * Runs the cover grid: callbacks turn rows of the shared data source into cells, and gestures turn
 * touches back into calls on that data source and on the delegate. A drag passes through panBegan,
 * panChanged and panEnded, fed by either the pan or the held lift, and keeps its state in
 * m_cellImageView, m_selectedBook and m_currentPath between those calls. Opening a folder stores
 * its title and the scroll offset, which closing reads to fly the covers back. Row numbers in the
 * grid and positions in bookShelfArr are different things; rowAt and rowOfItem convert between
 * them.
 */
#include "Bookshelf/Grid/BookShelfCollectionVC.h"

#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/QLBookCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Model/ShelfGroups.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);
constexpr int folderMs = 250;
/// The band at the top where a dragged book scrolls the grid up.
constexpr int scrollZoneHeight = 214;
constexpr int scrollTickMs = 2;
constexpr double dragScale = 1.1;

/// Covers that fly between a folder and the grid.
class CoverFlight : public QWidget
{
public:
    // Both rectangles are in the coordinates of the flight's parent, because the flight lies
    // exactly over the parent's rectangle. A null image is painted as the default cover.
    struct Cover
    {
        QImage image;
        QString title;
        QRectF from, to;
    };

    CoverFlight(QWidget *parent, QList<Cover> covers, QRectF folderFrom, QRectF folderTo,
                double radius)
        : QWidget(parent)
        , m_covers(std::move(covers))
        , m_folderFrom(folderFrom)
        , m_folderTo(folderTo)
        , m_radius(radius)
    {
        // Touches pass through the overlay to the widgets below. The explicit show() is needed
        // because a child widget added to a parent already on screen stays hidden until it is
        // shown.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        show();
    }

    // Progress runs from 0, with everything at its starting rectangle, to 1 at the final one.
    // update() only schedules a paint, so the painting itself always uses the latest value.
    void setProgress(double progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF folder = interpolate(m_folderFrom, m_folderTo, m_progress);
        // The folder's panel fades from full opacity to 0.4; at progress 0.5 it is 1 - 0.3 = 0.7.
        // Opacity goes back to 1 before the covers, which would otherwise fade along with the
        // panel.
        painter.setOpacity(1 - m_progress * 0.6);
        Look::fillRounded(painter, folder, 5, QColor(0xEE, 0xEE, 0xF0));
        painter.setOpacity(1);
        for (const Cover &cover : m_covers) {
            const QRectF place = interpolate(cover.from, cover.to, m_progress);
            // A cover may end at a rectangle without size, so it shrinks on the way and is skipped
            // once nothing is left to draw. closeGroupAnimation relies on this for books that have
            // no slot of their own in the folder.
            if (place.isEmpty())
                continue;
            const double radius = interpolate(2.5, m_radius, m_progress);
            if (cover.image.isNull())
                drawDefaultCover(painter, place, radius, {});
            else
                drawRoundedCover(painter, place, radius, cover.image);
        }
    }

private:
    QList<Cover> m_covers;
    QRectF m_folderFrom, m_folderTo;
    double m_radius;
    double m_progress = 0;
};

} // namespace

BookShelfCollectionVC::BookShelfCollectionVC(BookShelfDataSource *dataSource,
                                             QLBookShelfVCDelegate *delegate)
    : m_dataSource(dataSource)
    , m_delegate(delegate)
{
    setNavigationBarHidden(true);
    // The timer is only prepared here. startScrolling sets it going, and every tick then runs
    // updateScroll until stopScrolling is called.
    m_timer.setInterval(scrollTickMs);
    m_timer.callOnTimeout(this, [this] { updateScroll(); });
}

void BookShelfCollectionVC::viewDidLoad()
{
    // The grid has to exist before setupCells and addGestures, which both use it. Until this
    // method runs, m_collectionView and m_pan are null, which is why reloadData, canPanGestureUse
    // and isPanGestureEnabled test them.
    m_collectionView = new ShelfCollectionView;
    Look::setBackground(m_collectionView->viewport(), background);
    fillWith(view(), m_collectionView);
    setupCells();
    addGestures();
    QLBaseViewController::viewDidLoad();
}

GridMetrics BookShelfCollectionVC::metrics() const
{
    // Worked out afresh from the current width on each call, so callers follow a resize without
    // any stored copy to refresh.
    return GridMetrics::forWidth(view()->width());
}

int BookShelfCollectionVC::numOfLine() const
{
    return metrics().columns;
}

void BookShelfCollectionVC::setupCells()
{
    // The callbacks read the data source at the moment the grid calls them. They are set once, and
    // a change in the model needs a reload, not new callbacks.
    ShelfCollectionView *grid = m_collectionView;
    grid->layoutForWidth = [](int width) {
        // The bottom inset is 15 larger than the other three: an inset of 16 gives 31 below the
        // last row.
        const GridMetrics m = GridMetrics::forWidth(width);
        return ShelfCollectionView::Layout{
            .itemSize = m.itemSize,
            .insets = QMargins(m.inset, m.inset, m.inset, m.inset + 15),
            .columns = m.columns,
            .interItemSpacing = m.interItemSpacing,
            .lineSpacing = m.lineSpacing,
        };
    };
    grid->numberOfItems = [this] { return m_dataSource->numberOfRowsInSection(); };
    // Only folders get a cell class of their own. Books, adverts and the add tile share BookCell,
    // and configureCell tells them apart by the row's kind.
    grid->kindOfItem = [this](int index) {
        const ShelfRow row = m_dataSource->rowAt(index);
        const bool isGroup =
            row.kind == ShelfRow::Kind::Item && groupOf(m_dataSource->bookShelfArr[row.index]);
        return isGroup ? GroupCell : BookCell;
    };
    grid->makeCell = [](int kind) -> QWidget * {
        if (kind == GroupCell)
            return new QLBookCollectionViewCell;
        return new BookShelfCollectionViewCell;
    };
    grid->keyOfItem = [this](int index) { return m_dataSource->keyOfRow(index); };
    grid->prepareForReuse = [](QWidget *cell) {
        if (auto *book = dynamic_cast<BookShelfCollectionViewCell *>(cell))
            book->prepareForReuse();
        else if (auto *group = dynamic_cast<QLBookCollectionViewCell *>(cell))
            group->prepareForReuse();
    };
    // Metrics go into a cell before its content, because the content is laid out and its cover
    // requested at the size the metrics give.
    grid->configureCell = [this](QWidget *widget, int index) {
        const GridMetrics m = metrics();
        const ShelfRow row = m_dataSource->rowAt(index);
        if (auto *group = dynamic_cast<QLBookCollectionViewCell *>(widget)) {
            // groupOf can be dereferenced without a test because kindOfItem hands a GroupCell only
            // to rows where it is not null. A change to kindOfItem must keep that true.
            const ShelfGroup &entry = *groupOf(m_dataSource->bookShelfArr[row.index]);
            group->setMetrics(m);
            group->showBookCoversGroupTitle(entry.books, entry.name);
            return;
        }
        auto *cell = static_cast<BookShelfCollectionViewCell *>(widget);
        cell->setMetrics(m);
        switch (row.kind) {
        case ShelfRow::Kind::AddItem:
            cell->setupAddItem();
            break;
        case ShelfRow::Kind::Ad:
            cell->configWithAdType(m_dataSource->advsInBookShelfArr[row.index],
                                   m_dataSource->bookShelADType);
            break;
        case ShelfRow::Kind::Item: {
            const BookPtr book = bookOf(m_dataSource->bookShelfArr[row.index]);
            cell->configWithItem(book);
            // This must come after configWithItem, which resets the cell and with it the
            // manage-mode state.
            if (m_dataSource->isManaging())
                cell->fillItemWithBookEidt(m_dataSource->isSelected(*book));
            break;
        }
        }
    };
}

void BookShelfCollectionVC::addGestures()
{
    QWidget *viewport = m_collectionView->viewport();
    // The header can fold or change while a finger is down, which moves the grid under it: the
    // tap is for what lay under the press.
    auto *tap = new TapGesture(viewport, [this](QPointF) {
        const int index = pressedIndexIfUnmoved();
        if (index < 0)
            return;
        m_dataSource->didSelectRow(index, ShelfPresentation::Grid,
                                   m_collectionView->frameOfItem(index));
        // In manage mode the cells are filled again, so that their marks follow what isSelected
        // now answers.
        if (m_dataSource->isManaging())
            m_collectionView->reloadData();
    });
    // The press is noted before the highlight, which reads m_press.index. On release that index is
    // still the one pressed, and the tap handler needs it too.
    tap->onDownChanged = [this](bool isDown, QPointF position) {
        if (isDown)
            notePress(position);
        setPressedCell(m_press.index, isDown);
    };
    auto *longPress = new LongPressGesture(viewport, [this](QPointF position) {
        const int index =
            m_collectionView->indexAt(m_collectionView->toContent(position.toPoint()));
        if (index >= 0)
            longPressActionPath(index);
    });
    // This long press works only outside manage mode and the lift below only inside it, so one
    // hold never triggers both.
    longPress->shouldReceive = [this](QPointF) { return !m_dataSource->isManaging(); };

    m_pan = new PanGesture(viewport);
    m_pan->setEnabled(false);
    // Refusing while the lift is active keeps a single drag going: both gestures write to the same
    // drag fields. m_lift is assigned further down, but the callback reads it only when a pan is
    // about to begin.
    m_pan->shouldBegin = [this](const Pan &pan) {
        return !m_lift->isActive() && gestureRecognizerShouldBegin(pan.start());
    };
    m_pan->onBegan = [this](const Pan &pan) { panBegan(pan); };
    m_pan->onChanged = [this](const Pan &pan) { panChanged(pan); };
    m_pan->onEnded = [this](const Pan &pan) { panEnded(pan); };

    // A drag that sets out upwards or downwards would scroll the grid; held first, it lifts the
    // book. A quick flick moves before the hold is over, and scrolls.
    m_lift = new LongPressGesture(viewport);
    // The lift has no switch of its own. It follows the pan's enabled state, so canPanGestureUse
    // turns both ways of dragging on and off together.
    m_lift->shouldReceive = [this](QPointF position) {
        return m_dataSource->isManaging() && m_pan->isEnabled()
               && gestureRecognizerShouldBegin(position);
    };
    m_lift->onBegan = [this](QPointF position) {
        m_liftStart = position;
        panBegan({.position = position});
    };
    // The lift reports bare positions, so the translation is counted here from where the hold
    // began: held at (50, 80) and moved to (60, 120), it is (10, 40).
    m_lift->onMoved = [this](QPointF position) {
        panChanged({.position = position, .translation = position - m_liftStart});
    };
    m_lift->onEnded = [this](QPointF position) { panEnded({.position = position}); };
}

void BookShelfCollectionVC::setPressedCell(int index, bool pressed)
{
    // One pass marks the pressed cell and clears all the other visible ones. With pressed false no
    // cell matches, so a highlight left on another cell goes out as well.
    for (const auto &[shown, cell] : m_collectionView->visibleCells()) {
        const bool isPressed = pressed && shown == index;
        if (auto *book = dynamic_cast<BookShelfCollectionViewCell *>(cell))
            book->setPressed(isPressed);
        else if (auto *group = dynamic_cast<QLBookCollectionViewCell *>(cell))
            group->setPressed(isPressed);
    }
}

QRect BookShelfCollectionVC::frameInWindow(int index) const
{
    // Maps the content's origin into the window and shifts the item's frame by it. With the grid
    // scrolled by 300 and the viewport 80 below the window's top, an item at content y 500 lies at
    // 500 - 300 + 80 = 280.
    const QWidget *viewport = m_collectionView->viewport();
    const QPoint contentOrigin = m_collectionView->toContent(QPoint());
    return m_collectionView->frameOfItem(index).translated(
        viewport->mapTo(viewport->window(), -contentOrigin));
}

void BookShelfCollectionVC::notePress(QPointF position)
{
    // A press between items stores a default Press with index -1, which replaces the previous one,
    // so a later tap cannot act on an old press.
    const int index = m_collectionView->indexAt(m_collectionView->toContent(position.toPoint()));
    m_press =
        index < 0 ? Press() : Press{index, m_dataSource->keyOfRow(index), frameInWindow(index)};
}

int BookShelfCollectionVC::pressedIndexIfUnmoved() const
{
    // The range is tested first because the shelf may have become shorter since the press. After
    // that both the key and the window frame must match: the key catches another item in the same
    // place, and the frame catches the same item moved by a scroll or by a folding header.
    const int index = m_press.index;
    if (index < 0 || index >= m_dataSource->numberOfRowsInSection())
        return -1;
    const bool isUnmoved =
        m_dataSource->keyOfRow(index) == m_press.key && frameInWindow(index) == m_press.frame;
    return isUnmoved ? index : -1;
}

void BookShelfCollectionVC::reloadData()
{
    if (m_collectionView)
        m_collectionView->reloadData();
}

void BookShelfCollectionVC::canPanGestureUse(bool allowed)
{
    if (!m_pan)
        return;
    // Asking to allow dragging while there are no groups leaves the switch as it was; it does not
    // turn dragging off.
    if (!allowed || !ShelfGroups::getGroupTitlesSafely().isEmpty())
        m_pan->setEnabled(allowed);
}

bool BookShelfCollectionVC::isPanGestureEnabled() const
{
    return m_pan && m_pan->isEnabled();
}

void BookShelfCollectionVC::longPressActionPath(int index)
{
    // An advert gets its own menu, and the add tile and folders do nothing. A held book opens
    // manage mode and is already chosen when it opens. The reload at the end makes configureCell
    // put the marks on the cells.
    const ShelfRow row = m_dataSource->rowAt(index);
    if (row.kind == ShelfRow::Kind::Ad) {
        handleLongPressForAdInBookShelf(row.index);
        return;
    }
    if (row.kind != ShelfRow::Kind::Item)
        return;
    const BookPtr book = bookOf(m_dataSource->bookShelfArr[row.index]);
    if (!book)
        return;
    m_delegate->showMangeView();
    m_dataSource->addItemToChooseArr(*book);
    m_delegate->selectedLongPressedItem(book->isLocalFile);
    m_collectionView->reloadData();
}

void BookShelfCollectionVC::handleLongPressForAdInBookShelf(int adIndex)
{
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        {"删除"}, this, [this, adIndex](int chosen) {
            if (chosen != 0)
                return;
            // Index 0 is the single entry of the sheet. In the second case the position is checked
            // again because the list may have become shorter while the sheet was open.
            if (m_dataSource->bookShelADType == ShelfAdType::Server)
                m_dataSource->deleteAdInBookShelf();
            else if (adIndex < m_dataSource->advsInBookShelfArr.size())
                m_dataSource->advsInBookShelfArr.removeAt(adIndex);
            m_collectionView->reloadData();
        });
}

// The drag of a book onto a folder.

bool BookShelfCollectionVC::gestureRecognizerShouldBegin(QPointF position) const
{
    // A drag carries one book, so it is refused once two or more are chosen, and also unless the
    // model shows the whole shelf. Folders, adverts and the add tile cannot be lifted, because the
    // row must be an item that holds a book.
    if (m_dataSource->bookEditChooseArr.size() >= 2 || !m_dataSource->isWholeShelf())
        return false;
    const int index = m_collectionView->indexAt(m_collectionView->toContent(position.toPoint()));
    if (index < 0)
        return false;
    const ShelfRow row = m_dataSource->rowAt(index);
    return row.kind == ShelfRow::Kind::Item && bookOf(m_dataSource->bookShelfArr[row.index]);
}

void BookShelfCollectionVC::panBegan(const Pan &pan)
{
    // The visible books lose their selected state before the snapshot is taken, so the dragged
    // picture is made from the cell in that state.
    for (const auto &[index, cell] : m_collectionView->visibleCells()) {
        if (auto *book = dynamic_cast<BookShelfCollectionViewCell *>(cell))
            book->deSelectedState();
    }
    m_delegate->refreshNoChooseBook();

    const int index = m_collectionView->indexAt(m_collectionView->toContent(pan.start().toPoint()));
    // Without a book cell the drag stops here and m_cellImageView stays null, which turns the
    // later panChanged and panEnded calls into no-ops, apart from stopping the scroll timer.
    auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(m_collectionView->cellForItem(index));
    if (!cell)
        return;
    // This is the position in bookShelfArr, not the grid row, since changePosition and getBackBook
    // are given list positions.
    m_currentPath = m_dataSource->rowAt(index).index;
    m_selectedBook = cell->book();
    const QPixmap snap = cell->getTheCellSnap();
    m_cellImageView = new QLabel(view());
    m_cellImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cellImageView->setPixmap(
        snap.scaled(snap.size() * dragScale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_cellImageView->resize(m_cellImageView->sizeHint());
    // Centres the enlarged picture on the cell: a cell 120 wide gives a picture of 132, which
    // sticks out 6 on either side.
    const QPoint centre = cell->mapTo(view(), cell->rect().center());
    m_cellImageView->move(centre - m_cellImageView->rect().center());
    m_cellImageView->show();
    m_cellImageView->raise();

    // Book, position and picture are all taken before this point, because the reload may give the
    // cell to another row.
    m_dataSource->changePosition(m_currentPath);
    m_collectionView->reloadDataAnimated();
}

int BookShelfCollectionVC::groupIndexAt(QPoint contentPosition) const
{
    // Returns a grid row, or -1 for empty space and for anything that is not a folder.
    const int index = m_collectionView->indexAt(contentPosition);
    if (index < 0)
        return -1;
    const ShelfRow row = m_dataSource->rowAt(index);
    if (row.kind != ShelfRow::Kind::Item || !groupOf(m_dataSource->bookShelfArr[row.index]))
        return -1;
    return index;
}

void BookShelfCollectionVC::lightFolder(int index)
{
    auto *cell = dynamic_cast<QLBookCollectionViewCell *>(m_collectionView->cellForItem(index));
    // The previous folder goes dark before the new one lights up, so at most one is lit.
    // m_lastCell is a QPointer and becomes null by itself if the grid deletes that cell.
    if (m_lastCell && m_lastCell != cell)
        m_lastCell->lightForAcceptBook(false);
    if (cell) {
        cell->lightForAcceptBook(true);
        m_lastCell = cell;
    } else if (m_lastCell) {
        m_lastCell->lightForAcceptBook(false);
    }
}

void BookShelfCollectionVC::panChanged(const Pan &pan)
{
    if (!m_cellImageView)
        return;
    // Two coordinate systems are in use: the picture is a child of view(), while items are looked
    // up in the grid's content coordinates, which include the scroll offset.
    const QPoint finger = m_collectionView->viewport()->mapTo(view(), pan.position.toPoint());
    m_cellImageView->move(finger - m_cellImageView->rect().center());
    const QPoint content = m_collectionView->toContent(pan.position.toPoint());
    if (m_collectionView->indexAt(content) < 0) {
        if (m_lastCell)
            m_lastCell->lightForAcceptBook(false);
        return;
    }
    // The picture is centred on the finger, so taking away half its size gives its top left corner
    // in content coordinates.
    const QPoint corner = content - m_cellImageView->rect().center();
    lightFolder(groupIndexAt(corner));
    resposeToScrollToTop(finger.y());
}

bool BookShelfCollectionVC::acceptsDrop(QPoint finger, QPoint corner, int groupIndex) const
{
    // Accepts a drop when the picture's corner is in the folder's top left quarter, or the finger
    // in its middle ninth. For a folder at (100, 200) sized 120 by 180, the quarter spans x 100 to
    // 160 and y 200 to 290, and the ninth x 140 to 180 and y 260 to 320.
    const QRect f = m_collectionView->frameOfItem(groupIndex);
    const QRectF quarter(f.x(), f.y(), f.width() / 2.0, f.height() / 2.0);
    const QPointF centre = QRectF(f).center();
    const QRectF ninth(centre.x() - f.width() / 6.0, centre.y() - f.height() / 6.0, f.width() / 3.0,
                       f.height() / 3.0);
    return quarter.contains(corner) || ninth.contains(finger);
}

void BookShelfCollectionVC::panEnded(const Pan &pan)
{
    // Comes before the early return, so the timer stops however the drag ends.
    stopScrolling();
    if (!m_cellImageView || !m_selectedBook)
        return;
    const QPoint finger = m_collectionView->toContent(pan.position.toPoint());
    // Has to be worked out before removeSnapImage, which deletes the label whose size it uses.
    const QPoint corner = finger - m_cellImageView->rect().center();
    const int group = groupIndexAt(finger);
    removeSnapImage();
    if (group >= 0 && acceptsDrop(finger, corner, group)) {
        const ShelfRow row = m_dataSource->rowAt(group);
        // The name is copied while row.index still matches the list; the calls that follow change
        // the model.
        const QString name = groupOf(m_dataSource->bookShelfArr[row.index])->name;
        m_dataSource->getBackBook(m_currentPath, m_selectedBook);
        BookShelfDataSource::addBookToGroup(m_selectedBook, name);
        m_dataSource->handleGroupData();
        m_collectionView->reloadDataAnimated();
    } else {
        m_dataSource->getBackBook(m_currentPath, m_selectedBook);
        m_collectionView->reloadDataAnimated();
    }
    m_selectedBook.reset();
}

void BookShelfCollectionVC::removeSnapImage()
{
    if (m_lastCell)
        m_lastCell->lightForAcceptBook(false);
    delete m_cellImageView;
    m_cellImageView = nullptr;
}

void BookShelfCollectionVC::resposeToScrollToTop(double y)
{
    // y is measured in view() and the zone is 0 up to but not including 214. A running timer is
    // left alone while the finger stays inside, so small moves do not restart it. At offset 0
    // there is nothing above to scroll to, and it is not started.
    m_lastFingerY = y;
    const bool inZone = y >= 0 && y < scrollZoneHeight;
    if (m_timer.isActive()) {
        if (!inZone)
            stopScrolling();
        return;
    }
    if (m_collectionView->contentOffset().y() == 0)
        return;
    if (inZone)
        startScrolling();
}

void BookShelfCollectionVC::startScrolling()
{
    stopScrolling();
    m_pointsPerSecond = 150;
    m_timer.start();
}

void BookShelfCollectionVC::stopScrolling()
{
    m_timer.stop();
}

void BookShelfCollectionVC::updateScroll()
{
    // One tick is 150 * 2 / 1000 = 0.3, rounded up to 1 pixel; cut down to an int it would be 0
    // and the grid would stand still. From offset 1 the result is 0, so the timer stops and the
    // offset is set to exactly 0.
    const double step = m_pointsPerSecond * scrollTickMs / 1000.0;
    const int y = m_collectionView->contentOffset().y() - int(std::ceil(step));
    if (y <= 0) {
        stopScrolling();
        m_collectionView->setContentOffset({0, 0});
        return;
    }
    m_collectionView->setContentOffset({0, y});
}

// Folders.

QRectF BookShelfCollectionVC::coverSlotInGroup(int index) const
{
    // Gives the cover's place in content coordinates. The folder animations use it without taking
    // off a scroll offset, since an opened folder starts at offset 0.
    const GridMetrics m = metrics();
    const QRect item = m_collectionView->frameOfItem(index);
    return m.coverRect.translated(item.topLeft());
}

void BookShelfCollectionVC::animatingToShowGroupBooks(QRect folder)
{
    const QStringList groups = ShelfGroups::getGroupTitlesSafely();
    m_lastCountOfGroups = int(groups.size());
    m_currentTitle = m_dataSource->currentGroupTitle;
    m_index = int(groups.indexOf(m_currentTitle)) + 1;
    // The offset is stored before anything moves the grid. It turns the folder's content rectangle
    // into a viewport one here, and closeGroupAnimation scrolls back to it.
    m_lastOffset = m_collectionView->contentOffset();
    m_rect = folder.translated(0, -m_lastOffset.y());

    const GridMetrics m = metrics();
    // Only covers that can be in view fly. With a height of 800 and items of 190, the division
    // gives 4, plus one for a partly visible row: 5 rows, or at most 15 covers in 3 columns.
    const int rows = view()->height() / m.itemSize.height() + 1;
    const QList<BookPtr> books = QLUserCacheManager::booksWithTitle(m_currentTitle);
    const int count = std::min(int(books.size()), rows * m.columns);
    const QPoint viewportOrigin = m_collectionView->viewport()->mapTo(view(), QPoint());
    QList<CoverFlight::Cover> covers;
    for (int i = 0; i < count; ++i) {
        // Books beyond the fourth start below the folder's four slots, in the same pattern. With
        // small covers 60 high, book index 5 takes slot 1 and starts 1 * 68 * 2 = 136 lower.
        const QRectF slot = QLBookCollectionViewCell::slotRect(m, i % 4)
                                .translated(m_rect.topLeft() + viewportOrigin)
                                .translated(0, (i / 4) * (m.smallCover.height() + 8) * 2);
        covers.append(
            {{}, books[i]->bookName, slot, coverSlotInGroup(i).translated(viewportOrigin)});
    }
    // Both presentations are hidden during the flight. The grid comes back only when it ends, then
    // reloads and starts from the top.
    m_delegate->hiddenTableViewCollectionView(ShownPresentations::None);
    auto *flight = new CoverFlight(view(), covers, QRectF(m_rect.translated(viewportOrigin)),
                                   QRectF(view()->rect()), m.coverRadius);
    m_folderAnimator.run(
        folderMs, [flight](double progress) { flight->setProgress(progress); },
        [this, flight] {
            delete flight;
            m_delegate->hiddenTableViewCollectionView(ShownPresentations::GridOnly);
            m_delegate->reloadBookShelfContent();
            m_collectionView->setContentOffset({0, 0});
        });
}

void BookShelfCollectionVC::closeGroupAnimation()
{
    const QList<BookPtr> books = QLUserCacheManager::booksWithTitle(m_currentTitle);
    const QStringList groups = ShelfGroups::getGroupTitlesSafely();
    const int position = int(groups.indexOf(m_currentTitle));
    // If the folder was emptied or its title is gone there is nothing to fly back to, so the shelf
    // is restored at once without animation.
    if (books.isEmpty() || position < 0) {
        m_delegate->reloadBookShelfContent();
        m_collectionView->setContentOffset(m_lastOffset);
        m_delegate->hiddenTableViewCollectionView(ShownPresentations::Both);
        return;
    }
    // The shelf is reloaded and scrolled back before the folder is measured, because its frame has
    // to come from the new layout.
    m_delegate->hiddenTableViewCollectionView(ShownPresentations::GridOnly);
    m_delegate->reloadBookShelfContent();
    m_collectionView->setContentOffset(m_lastOffset);
    // The folder may have moved while it was open.
    const int folderIndex = m_dataSource->rowOfItem(position);
    const GridMetrics m = metrics();
    const QPoint viewportOrigin = m_collectionView->viewport()->mapTo(view(), QPoint());
    // Content coordinates become view() coordinates: a frame at y 900 with offset 700 and the
    // viewport at y 20 lands at 220.
    const QRect folder =
        m_collectionView->frameOfItem(folderIndex).translated(viewportOrigin - m_lastOffset);
    const int rows = view()->height() / m.itemSize.height() + 1;
    const int count = std::min(int(books.size()), rows * m.columns);
    QList<CoverFlight::Cover> covers;
    for (int i = 0; i < count; ++i) {
        const QRectF from = coverSlotInGroup(i).translated(viewportOrigin);
        QRectF to =
            QLBookCollectionViewCell::slotRect(m, std::min(i, 3)).translated(folder.topLeft());
        // Later books have no slot of their own. With four or more columns they all land on the
        // first slot; with fewer they shrink to a point in the middle of the fourth.
        if (i > 3)
            to = m.columns >= 4
                     ? QLBookCollectionViewCell::slotRect(m, 0).translated(folder.topLeft())
                     : QRectF(to.center(), QSizeF());
        covers.append({{}, books[i]->bookName, from, to});
    }
    auto *flight =
        new CoverFlight(view(), covers, QRectF(view()->rect()), QRectF(folder), m.coverRadius);
    setOpacity(m_collectionView, 0.2);
    m_folderAnimator.run(
        folderMs,
        [this, flight](double progress) {
            flight->setProgress(progress);
            // The shelf appears behind the covers as they land: opacity is 0.2 at the start, 0.6
            // halfway and 1 at the end.
            setOpacity(m_collectionView, 0.2 + 0.8 * progress);
        },
        [this, flight] {
            delete flight;
            setOpacity(m_collectionView, 1);
            m_delegate->hiddenTableViewCollectionView(ShownPresentations::Both);
        });
}

void BookShelfCollectionVC::collectionViewBookCellDownloadFinishedAndRefresh(const QString &bookId)
{
    // Only visible cells need this, since others are filled when they come into view. The search
    // ends at the first match.
    for (const auto &[index, cell] : m_collectionView->visibleCells()) {
        auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
        if (bookCell && bookCell->book() && bookCell->book()->bookId() == bookId) {
            bookCell->configWithItem(bookCell->book());
            return;
        }
    }
}

} // namespace ql
