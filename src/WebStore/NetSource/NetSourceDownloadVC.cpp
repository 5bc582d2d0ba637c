/*
 * Lists the net-source downloads in two tabs and applies the bar's actions to the ticked rows. The
 * rows are a snapshot that updateData takes from the download manager, while the ticks are kept as
 * a separate list of items and matched to rows by identifier. Starting, pausing and deleting
 * follow one path: tell the manager about each ticked item, clear the ticks, then fetch and redraw
 * everything through updateData. Notifications about downloads lead to the same refresh. Putting
 * files on the shelf is different: it works through a copy of the ticks one item at a time and
 * takes the imported ones off the list at the end.
 */
#include "WebStore/NetSource/NetSourceDownloadVC.h"

#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Import/ImportToasts.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/QLThemeSegmentView.h"
#include "Shell/Theme/ThemedControls.h"
#include "WebStore/NetSource/BottomBar.h"
#include "WebStore/NetSource/NetSourceDownloadCell.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"
#include "WebStore/NetSource/NetSourceSearchVC.h"

#include <QFileInfo>
#include <QPainter>

namespace ql {

namespace {

constexpr int menuHeight = 50;
constexpr int badgeSize = 18;
// Up to 9 the badge shows the number itself; from 10 ticks on it shows "9+".
constexpr int maxBadgeCount = 9;
constexpr QColor listBackground(0xFA, 0xFA, 0xFA);

// These texts are kept unconverted, and each place that shows one passes it through localized()
// first.
const QString unfinishedTitle = QStringLiteral("正在下载");
const QString finishedTitle = QStringLiteral("已完成");
const QString cheakAllTitle = QStringLiteral("全选");
const QString uncheakAllTitle = QStringLiteral("全不选");
const QString startTitle = QStringLiteral("开始");
const QString addToShelfTitle = QStringLiteral("加入书架");
const QString stopTitle = QStringLiteral("暂停");
const QString deleteTitle = QStringLiteral("删除");
const QString noTaskText = QStringLiteral("还没有下载任务，去全网找找想读的书吧");
const QString searchTitle = QStringLiteral("全网搜书");
const QString startedToast = QStringLiteral("任务已开始下载");
const QString notStartedToast = QStringLiteral("任务创建失败");
const QString stoppedToast = QStringLiteral("任务已暂停");
const QString deletedToast = QStringLiteral("任务删除成功");
// The name and the extension are not filled in one by one: downloadTaskFinish replaces the whole
// "%@.%@" with one label, so a change to the placeholder here has to be made there too.
const QString finishedFormat = QStringLiteral("%@.%@ 已下载完成");
const QString failedFormat = QStringLiteral("%@.%@ 下载失败");
const QString addedFormat = QStringLiteral("%@已加入书架");

// With a colour set for each state, updateDownloadMenu needs to call nothing but setEnabled to
// grey a button out.
void styleMenuButton(Button &button, const QColor &color)
{
    button.setFontSize(16);
    button.setColors(Button::State::Normal, {color});
    button.setColors(Button::State::Disabled, {Look::disabled});
}

// Only the name is converted; the extension is appended as it is, so "book" and "txt" give
// "book.txt".
QString fileLabel(const NetSourceDownloadItemPtr &item)
{
    return localized(item->fileName()) + '.' + item->fileExtension();
}

NetSourceDownloadManager &manager()
{
    return *NetSourceDownloadManager::shareManager();
}

} // namespace

NetSourceDownloadVC::NetSourceDownloadVC() = default;
NetSourceDownloadVC::~NetSourceDownloadVC() = default;

// The order matters: setupData ends in updateData, which writes to the list, the bar, the badge
// and the tip, so setupView has to create them first. The base call comes last, when the widgets
// that setupSTText writes to exist.
void NetSourceDownloadVC::viewDidLoad()
{
    setupView();
    setupData();
    registerBtnAction();
    registerNotifications();
    QLBaseViewController::viewDidLoad();
}

// Sets the texts that are the same in both tabs. The titles of the start and select-all buttons
// depend on the state and are set in updateCheakAllBtnStyle and toggleCheakAll.
void NetSourceDownloadVC::setupSTText()
{
    m_stopBtn->setText(localized(stopTitle));
    m_deleteBtn->setText(localized(deleteTitle));
    m_tipView->setText(localized(noTaskText));
    m_tipViewBtn->setText(localized(searchTitle));
}

void NetSourceDownloadVC::setupView()
{
    setBackgroundColor(listBackground);
    editBtnItem();
    // The order of the titles has to match DownloadViewType: index 0 is Unfinished and 1 is
    // Finished. The initial 0 agrees with the default of m_downloadViewType.
    m_segmentControl =
        new QLThemeSegmentView({localized(unfinishedTitle), localized(finishedTitle)}, 0);
    m_segmentControl->segmentViewDidMoveFromToIndex = [this](int, int to) {
        segmentControlClick(to);
    };
    navigationBar()->setTitleView(m_segmentControl);

    m_tableView = new ListView(view());
    m_tableView->setSeparatorColor(Look::separator);
    m_tableView->heightForRow = [](int, int) { return NetSourceDownloadCell::rowHeight; };
    m_tableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        // A row past the end of m_dataArr is left unpainted rather than read out of range.
        if (row >= m_dataArr.size())
            return;
        // The cell is a temporary, filled anew for each painted row. No tick is stored in a row,
        // so after a change to m_chooseArr a repaint is enough.
        NetSourceDownloadCell cell;
        cell.isChoice = isRowTicked(row);
        cell.fillItemWithIndxPath(m_dataArr[row], row);
        cell.paint(painter, rect);
    };
    m_tableView->onTap = [this](int row, QPoint) { tableViewDidSelectRowAtIndexPath(row); };

    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    m_downloadMenu = new BottomBar(Look::separator, view());
    m_startBtn = new Button({}, m_downloadMenu);
    m_stopBtn = new Button({}, m_downloadMenu);
    m_deleteBtn = new Button({}, m_downloadMenu);
    styleMenuButton(*m_startBtn, accent);
    styleMenuButton(*m_stopBtn, accent);
    styleMenuButton(*m_deleteBtn, Look::destructive);
    m_numLabel = new Button({}, m_downloadMenu);
    m_numLabel->setFontSize(11);
    m_numLabel->setFixedHeight(badgeSize);
    m_numLabel->setCornerRadius(badgeSize / 2.0);
    m_numLabel->setColors(Button::State::Normal, {Qt::white, Look::destructive});
    // The badge is created after the start button and can lie over it. Without this attribute it
    // would take the taps meant for the button.
    m_numLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_numLabel->hide();

    m_tipView = new EmptyStateView({}, view());
    m_tipViewBtn = new QLThemeButtonBordered;
    m_tipViewBtn->onClick([this] {
        auto search = std::make_unique<NetSourceSearchVC>();
        search->searchType = SearchEngineType::Baidu;
        pushOnto(navigationController(), std::move(search));
    });
    m_tipView->addButton(m_tipViewBtn);
    m_tipView->hide();
}

void NetSourceDownloadVC::editBtnItem()
{
    m_cheakAllBtn = new Button(localized(cheakAllTitle));
    m_cheakAllBtn->setFontSize(16);
    m_cheakAllBtn->setColor(QLAppThemeManager::shareManager().colorForButton());
    m_cheakAllBtn->onClick([this] { toggleCheakAll(); });
    navigationBar()->setRightItems({m_cheakAllBtn});
}

// Also called directly by refreshNumLabel and updateCheakAllBtnStyle, because the badge's width,
// the start button's title and the presence of the stop button all change the positions worked out
// here.
void NetSourceDownloadVC::viewDidLayoutSubviews()
{
    const QSize size = view()->size();
    m_tableView->setGeometry(0, 0, size.width(), size.height() - menuHeight);
    // QRect::bottom() is the last row inside the rectangle, so the bar starts one below it.
    m_downloadMenu->setGeometry(0, m_tableView->geometry().bottom() + 1, size.width(), menuHeight);
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // page is not on screen yet, and the stop column would be lost.
    const bool hasStop = !m_stopBtn->isHidden();
    const int columns = hasStop ? 3 : 2;
    const int columnWidth = size.width() / columns;
    m_startBtn->setGeometry(0, 0, columnWidth, menuHeight);
    m_stopBtn->setGeometry(columnWidth, 0, columnWidth, menuHeight);
    // The delete button takes the last column and the remainder of the division. With a width of
    // 320 and three columns, each is 106 wide and delete gets 320 - 212 = 108; with two columns
    // both get 160.
    m_deleteBtn->setGeometry(columnWidth * (columns - 1), 0,
                             size.width() - columnWidth * (columns - 1), menuHeight);
    m_numLabel->adjustSize();
    // The lower limit equals the badge's height, so a narrow text gives a circle and a wider one a
    // pill.
    m_numLabel->setFixedWidth(std::max(badgeSize, m_numLabel->sizeHint().width() + 8));
    // At the top right of the start button's title.
    const int titleWidth = m_startBtn->fontMetrics().horizontalAdvance(m_startBtn->text());
    m_numLabel->move(columnWidth / 2 + titleWidth / 2 + 2, 4);
    m_tipView->setGeometry(0, 0, size.width(), size.height() - menuHeight);
}

void NetSourceDownloadVC::setupData()
{
    m_dataArr.clear();
    m_chooseArr.clear();
    updateData();
}

void NetSourceDownloadVC::registerBtnAction()
{
    // The button has two roles, and the tab is read at the moment of the tap, so switching tabs
    // needs no new handler.
    m_startBtn->onClick([this] {
        if (m_downloadViewType == Finished)
            addChosenItemsToShelf();
        else
            startDownloadTask();
    });
    m_stopBtn->onClick([this] { stopDownloadTask(); });
    m_deleteBtn->onClick([this] { removeDownloadTask(); });
}

void NetSourceDownloadVC::registerNotifications()
{
    NotificationCenter::observe(kNetSourceDownloadFinishNotification, this,
                                [this](const Notification &notification) {
                                    downloadTaskFinish(itemOfNotification(notification));
                                });
    NotificationCenter::observe(
        kBookAddedNotification, this, [this](const Notification &notification) {
            upLoadBookFinshed(
                notification.userInfo.value(kBookAddedNotificationUserInfoKeyBookName).toString());
        });
    // A download started elsewhere joins the list as it begins to arrive.
    NotificationCenter::observe(
        kNetSourceDownloadReceiveDataNotification, this, [this](const Notification &notification) {
            const NetSourceDownloadItemPtr item = itemOfNotification(notification);
            // An item that is already listed is passed over; otherwise each notification of
            // received data would fetch and redraw the whole list. The finished tab ignores these
            // notifications.
            if (m_downloadViewType == Unfinished && item && !m_dataArr.contains(item))
                updateData();
        });
}

// Fetches the rows of the current tab and brings every dependent view into line with them. It
// leaves m_chooseArr alone, so a caller drops the ticks that no longer apply before calling it.
// The tip is for an empty unfinished tab; an empty finished tab just shows no rows.
void NetSourceDownloadVC::updateData()
{
    m_dataArr = m_downloadViewType == Finished ? manager().allDownloadedItems()
                                               : manager().allDownloadingItems();
    if (m_downloadViewType == Unfinished && m_dataArr.isEmpty())
        refreshBookShelfWhenNoTask();
    else
        m_tipView->hide();
    reloadList();
    updateDownloadMenu();
    updateCheakAllBtnStyle();
    refreshNumLabel();
}

// The explicit repaint is needed besides the row count, because toggleCheakAll changes the ticks
// while the count stays the same.
void NetSourceDownloadVC::reloadList()
{
    m_tableView->reloadData(int(m_dataArr.size()));
    m_tableView->viewport()->update();
}

// With nothing ticked, all three buttons are off. With one tick, its state decides: a running
// download cannot be started, and one that is neither running nor finished cannot be paused. A
// finished item keeps the start button on, since that button then adds it to the shelf.
void NetSourceDownloadVC::updateDownloadMenu()
{
    const bool hasChoice = !m_chooseArr.isEmpty();
    m_startBtn->setEnabled(hasChoice);
    m_stopBtn->setEnabled(hasChoice);
    m_deleteBtn->setEnabled(hasChoice);
    // Several ticked items can be in different states, so with two or more every button stays on.
    if (m_chooseArr.size() != 1)
        return;
    const NetSourceDownloadState state = m_chooseArr.first()->state;
    if (state == NetSourceDownloadStateDownloading)
        m_startBtn->setEnabled(false);
    else if (state != NetSourceDownloadStateFinished)
        m_stopBtn->setEnabled(false);
}

// Ends with a new layout because the badge's width follows its text: 12 ticks give "9+", which
// needs more room than "3".
void NetSourceDownloadVC::refreshNumLabel()
{
    const qsizetype count = m_chooseArr.size();
    m_numLabel->setVisible(count > 0);
    m_numLabel->setText(count > maxBadgeCount ? QStringLiteral("9+") : QString::number(count));
    viewDidLayoutSubviews();
}

QString NetSourceDownloadVC::badgeText() const
{
    return m_numLabel->isHidden() ? QString() : m_numLabel->text();
}

// Returns the select-all button to its unticked state after a fetch and fits the bar to the tab.
// The stop button is hidden in the finished tab, which changes the layout from three columns to
// two.
void NetSourceDownloadVC::updateCheakAllBtnStyle()
{
    m_cheakAllBtn->setSelected(false);
    m_cheakAllBtn->setText(localized(cheakAllTitle));
    m_startBtn->setText(localized(m_downloadViewType == Finished ? addToShelfTitle : startTitle));
    m_stopBtn->setVisible(m_downloadViewType == Unfinished);
    viewDidLayoutSubviews();
}

// Compares identifiers rather than objects, so a tick still matches when the list holds another
// object for the same download.
bool NetSourceDownloadVC::isRowTicked(int row) const
{
    if (row < 0 || row >= m_dataArr.size())
        return false;
    const QString identifier = m_dataArr[row]->identifier();
    return std::ranges::any_of(m_chooseArr, [&identifier](const NetSourceDownloadItemPtr &item) {
        return item->identifier() == identifier;
    });
}

bool NetSourceDownloadVC::isTipShown() const
{
    return !m_tipView->isHidden();
}

// Refreshes the badge but not the bar's buttons. The callers follow it with updateData, which
// brings those up to date.
void NetSourceDownloadVC::clearChoice()
{
    m_chooseArr.clear();
    refreshNumLabel();
}

// The direction comes from the button's own selected flag, not from the number of ticks: after
// each row has been ticked by hand, the first press still means "tick all".
void NetSourceDownloadVC::toggleCheakAll()
{
    const bool selected = !m_cheakAllBtn->isSelected();
    m_cheakAllBtn->setSelected(selected);
    m_cheakAllBtn->setText(localized(selected ? uncheakAllTitle : cheakAllTitle));
    m_chooseArr.clear();
    if (selected)
        m_chooseArr = m_dataArr;
    refreshNumLabel();
    updateDownloadMenu();
    reloadList();
}

void NetSourceDownloadVC::tableViewDidSelectRowAtIndexPath(int row)
{
    if (row < 0 || row >= m_dataArr.size())
        return;
    if (isRowTicked(row))
        removeItemFromChooseArrAtIndexPath(row);
    else
        m_chooseArr.append(m_dataArr[row]);
    refreshNumLabel();
    updateDownloadMenu();
    // A tap changes the tick of this one row, so the others need no repaint.
    m_tableView->viewport()->update(m_tableView->rowRect(row));
}

// The caller has checked that the row is in range. The same object is tried first; failing that,
// the first ticked item with the same identifier goes.
void NetSourceDownloadVC::removeItemFromChooseArrAtIndexPath(int row)
{
    const NetSourceDownloadItemPtr &item = m_dataArr[row];
    if (m_chooseArr.removeOne(item))
        return;
    const QString identifier = item->identifier();
    const auto same = std::ranges::find_if(m_chooseArr, [&identifier](const auto &chosen) {
        return chosen->identifier() == identifier;
    });
    if (same != m_chooseArr.end())
        m_chooseArr.erase(same);
}

// The type has to change before updateData, which picks the list by it. The ticks are cleared
// because they belong to the tab being left. An index other than 1 means the unfinished tab.
void NetSourceDownloadVC::segmentControlClick(int index)
{
    m_downloadViewType = index == 1 ? Finished : Unfinished;
    m_segmentControl->selectSegmentAtIndex(index);
    clearChoice();
    updateData();
}

void NetSourceDownloadVC::startDownloadTask()
{
    bool hasStarted = false;
    // The call stands to the left of || on purpose: the other way round, the first success would
    // short-circuit the rest and leave those items unresumed. Results of false, true, false still
    // resume all three and report success.
    for (const NetSourceDownloadItemPtr &item : std::as_const(m_chooseArr))
        hasStarted = manager().resumeDownloadItem(item) || hasStarted;
    clearChoice();
    updateData();
    ViewUtils::showToast(localized(hasStarted ? startedToast : notStartedToast));
}

void NetSourceDownloadVC::stopDownloadTask()
{
    for (const NetSourceDownloadItemPtr &item : std::as_const(m_chooseArr))
        manager().stopDownloadItem(item);
    clearChoice();
    updateData();
    ViewUtils::showToast(localized(stoppedToast));
}

void NetSourceDownloadVC::removeDownloadTask()
{
    for (const NetSourceDownloadItemPtr &item : std::as_const(m_chooseArr))
        manager().removeDownloadItem(item);
    clearChoice();
    updateData();
    ViewUtils::showToast(localized(deletedToast));
}

// The flag keeps a second tap from importing the same items again while an archive is still being
// handled. It is cleared when addNextToShelf runs out of items.
void NetSourceDownloadVC::addChosenItemsToShelf()
{
    if (m_isAddingToShelf || m_chooseArr.isEmpty())
        return;
    m_isAddingToShelf = true;
    addNextToShelf(m_chooseArr, {});
}

// Takes the first waiting item, deals with it and calls itself with the rest, collecting the
// successes in done. If A's file is gone, B is accepted and C is refused, A is downloaded again,
// done ends as [B], and C keeps its entry and its tick.
void NetSourceDownloadVC::addNextToShelf(QList<NetSourceDownloadItemPtr> waiting,
                                         QList<NetSourceDownloadItemPtr> done)
{
    if (waiting.isEmpty()) {
        m_isAddingToShelf = false;
        removeDownloadTaskWithTask(done);
        return;
    }
    const NetSourceDownloadItemPtr item = waiting.takeFirst();
    if (!manager().isFileThere(item)) {
        // A file that has gone since its download is fetched again, not put on the shelf.
        m_chooseArr.removeOne(item);
        manager().downloadAgain(item);
        addNextToShelf(waiting, done);
        return;
    }
    // An archive answers later: the next item waits for it.
    addDownloadedFileToShelf(item, this, [this, item, waiting, done](const Status &added) {
        if (!added)
            ImportToasts::showRefusal(QFileInfo(item->filePath()).fileName(),
                                      added.failure().message);
        // A refused item is left out of done, so its entry is not removed, and the run goes on
        // with the next one.
        addNextToShelf(waiting, added ? done + QList{item} : done);
    });
}

// Removes the entries whose files were imported, along with their ticks. The refresh is needed
// even for an empty list, since the run may have sent items back to be downloaded.
void NetSourceDownloadVC::removeDownloadTaskWithTask(const QList<NetSourceDownloadItemPtr> &items)
{
    for (const NetSourceDownloadItemPtr &item : items) {
        manager().removeDownloadItem(item, NetSourceDownloadManager::FileRemoval::AfterImport);
        m_chooseArr.removeOne(item);
    }
    refreshNumLabel();
    updateData();
}

// Runs for failures as well as successes; a state other than finished gives the failure text. In
// both cases the item loses its tick, found by identifier, before the list is fetched again.
void NetSourceDownloadVC::downloadTaskFinish(const NetSourceDownloadItemPtr &item)
{
    if (!item)
        return;
    const QString format =
        item->state == NetSourceDownloadStateFinished ? finishedFormat : failedFormat;
    ViewUtils::showToast(localized(format).replace("%@.%@", fileLabel(item)));
    const QString identifier = item->identifier();
    const auto same = std::ranges::find_if(m_chooseArr, [&identifier](const auto &chosen) {
        return chosen->identifier() == identifier;
    });
    if (same != m_chooseArr.end())
        m_chooseArr.erase(same);
    updateData();
}

// The notification is not filtered by origin, so a book added by other means shows this message
// too.
void NetSourceDownloadVC::upLoadBookFinshed(const QString &bookName)
{
    ViewUtils::showToast(localized(addedFormat).replace("%@", localized(bookName)));
}

// Only shows the tip. It covers the same area as the list, so it has to be raised above it; the
// bar below stays uncovered.
void NetSourceDownloadVC::refreshBookShelfWhenNoTask()
{
    m_tipView->show();
    m_tipView->raise();
}

} // namespace ql
