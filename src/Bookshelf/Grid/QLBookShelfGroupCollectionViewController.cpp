/*
 * Shows the groups as a grid of folders and files the chosen books into the one tapped. The list
 * of names gives the order and the hash gives each group's books, so a name must be in both. The
 * grid's callbacks read these two on every reload, with one extra index after the names for the
 * new-group item. Each choice stores the books first and then pops the screen.
 */
#include "Bookshelf/Grid/QLBookShelfGroupCollectionViewController.h"

#include "Bookshelf/Grid/GridMetrics.h"
#include "Bookshelf/Grid/QLBookCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Model/ShelfGroups.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);
constexpr QColor buttonTitle(0x66, 0x66, 0x66);
constexpr int buttonHeight = 60;

// The grid extends beneath this bar, so the bar fills its whole area before drawing the line.
class BottomBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Look::surface);
        Look::drawHairline(painter, rect(), Qt::TopEdge);
    }
};

} // namespace

QLBookShelfGroupCollectionViewController::QLBookShelfGroupCollectionViewController() = default;

void QLBookShelfGroupCollectionViewController::viewDidLoad()
{
    setTitle(localized("分组列表"));
    setBackgroundColor(background);
    // The groups are read before the grid is built, because building it ends with a reload that
    // relies on them.
    handleSubArrayInfo();
    addCollectionView();
    addToAllBookShelfBtn();
    QLBaseViewController::viewDidLoad();
}

void QLBookShelfGroupCollectionViewController::viewWillDisappear()
{
    // The selection lasts for one showing only, so it has to be set again before the screen is
    // shown another time.
    selBooks.clear();
}

void QLBookShelfGroupCollectionViewController::getDataSafely()
{
    m_dataArray = ShelfGroups::getGroupTitlesSafely();
}

void QLBookShelfGroupCollectionViewController::handleSubArrayInfo()
{
    getDataSafely();
    // Every name gets an empty list first, so a group without books still has an entry. A book
    // whose group name isn't among them is skipped below rather than creating a group.
    m_dataDict.clear();
    for (const QString &name : std::as_const(m_dataArray))
        m_dataDict.insert(name, {});
    // Appending keeps the sorted order within each group, and the first four books there supply
    // the folder's covers.
    for (const BookPtr &book : QLUserCacheManager::allSortedCachedBooks()) {
        if (const auto group = m_dataDict.find(book->groupName); group != m_dataDict.end())
            group->append(book);
    }
}

void QLBookShelfGroupCollectionViewController::addCollectionView()
{
    m_collection = new ShelfCollectionView(view());
    Look::setBackground(m_collection->viewport(), background);
    m_collection->layoutForWidth = [](int width) {
        const GridMetrics m = GridMetrics::forWidth(width);
        // The bottom inset is 60 + 10 = 70, which lets the last row scroll clear of the bar lying
        // over the grid.
        return ShelfCollectionView::Layout{
            .itemSize = m.itemSize,
            .insets = QMargins(m.inset, m.inset, m.inset, buttonHeight + m.inset),
            .columns = m.columns,
            .interItemSpacing = m.interItemSpacing,
            .lineSpacing = m.lineSpacing,
        };
    };
    m_collection->numberOfItems = [this] { return int(m_dataArray.size()) + 1; };
    m_collection->makeCell = [](int) -> QWidget * { return new QLBookCollectionViewCell; };
    m_collection->prepareForReuse = [](QWidget *cell) {
        static_cast<QLBookCollectionViewCell *>(cell)->prepareForReuse();
    };
    m_collection->configureCell = [this](QWidget *widget, int index) {
        auto *cell = static_cast<QLBookCollectionViewCell *>(widget);
        // This must precede showBookCoversGroupTitle, which takes the cover size from the metrics.
        cell->setMetrics(GridMetrics::forWidth(view()->width()));
        // The new-group item's index is one past the last name, so it must be handled before the
        // list is read.
        if (index == m_dataArray.size()) {
            cell->hiddenBook();
            return;
        }
        const QString &name = m_dataArray[index];
        cell->showBookCoversGroupTitle(m_dataDict.value(name), name);
    };
    new TapGesture(m_collection->viewport(), [this](QPointF position) {
        // The tap comes in viewport coordinates and is converted to the scrolled content's; a
        // negative index means that no item was hit.
        const int index = m_collection->indexAt(m_collection->toContent(position.toPoint()));
        if (index >= 0)
            didSelectItem(index);
    });
    m_collection->reloadData();
}

void QLBookShelfGroupCollectionViewController::addToAllBookShelfBtn()
{
    m_backButton = new BottomBar(view());
    auto *button = new Button(localized("放回书架"), m_backButton);
    button->setImage("moveback", 22, Button::IconPlace::AboveTitle);
    button->setFontSize(11);
    button->setColors(Button::State::Normal, {buttonTitle});
    // The width is provisional: viewDidLayoutSubviews stretches the button over the whole bar.
    button->setGeometry(0, 0, 200, buttonHeight);
    button->onClick([this] {
        // The books are filed before leaving because viewWillDisappear empties the selection.
        sendBackToAll();
        leave();
    });
    button->setObjectName("backToShelf");
}

void QLBookShelfGroupCollectionViewController::viewDidLayoutSubviews()
{
    m_collection->setGeometry(view()->rect());
    m_backButton->setGeometry(0, view()->height() - buttonHeight, view()->width(), buttonHeight);
    if (auto *button = m_backButton->findChild<Button *>())
        button->setGeometry(0, 0, view()->width(), buttonHeight);
}

// A name without an entry in the hash does nothing, so a new group has to be inserted before this
// is called. Each book goes to the front, which reverses the selection: A then B added to a group
// holding X gives B, A, X.
void QLBookShelfGroupCollectionViewController::addBooksToGroup(const QString &name)
{
    const auto group = m_dataDict.find(name);
    if (group == m_dataDict.end())
        return;
    for (const BookPtr &book : std::as_const(selBooks)) {
        BookShelfDataSource::addBookToGroup(book, name);
        group->prepend(book);
    }
}

// The hash isn't updated here, as the button's handler closes the screen right after.
void QLBookShelfGroupCollectionViewController::sendBackToAll()
{
    for (const BookPtr &book : std::as_const(selBooks))
        BookShelfDataSource::addBookToGroup(book, kAllBooksGroup);
}

void QLBookShelfGroupCollectionViewController::didSelectItem(int index)
{
    if (index == m_dataArray.size()) {
        createGroup();
        return;
    }
    const QString name = m_dataArray[index];
    addBooksToGroup(name);
    m_collection->reloadData();
    // The toast waits for the next turn of the event loop, after the pop has been asked for. It
    // captures only a copy of the name, so it doesn't depend on this screen still existing.
    QTimer::singleShot(0,
                       [name] { ViewUtils::showToast(localized("移动至%1分组成功").arg(name)); });
    leave();
}

void QLBookShelfGroupCollectionViewController::createGroup()
{
    // The order inside the callback matters: the group is stored, the names are read again, and
    // the empty entry is inserted so that addBooksToGroup finds it. Without that entry the books
    // would stay where they were.
    ShelfGroups::askForGroupTitle("新建分组", this, [this](const QString &name) {
        QLUserCacheManager::addNewGroup(name);
        getDataSafely();
        m_dataDict.insert(name, {});
        addBooksToGroup(name);
        m_collection->reloadData();
        leave();
    });
}

void QLBookShelfGroupCollectionViewController::leave()
{
    // Outside a navigation stack there is nothing to pop, and the screen stays.
    if (NavigationController *stack = navigationController())
        stack->pop();
}

} // namespace ql
