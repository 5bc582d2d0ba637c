/*
 * Lists played tracks over a dark gradient, to be resumed, deleted one by one or cleared. The rows
 * come from m_dateArray, which refreshData() takes from the shared data manager; loading the view
 * doesn't fill it, so the owner calls refreshData() for that. Deletions go to the manager and the
 * records are then read back, so rows and store agree. Leaving for the player and starting a track
 * are left to the callbacks backToPlayer and playHistoryTrack.
 */
#include "Audio/History/QLAudioHistoryViewController.h"

#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Extensions/Colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor backgroundTop(0x2A, 0x2D, 0x36);
constexpr QColor backgroundBottom(0x15, 0x17, 0x1C);
constexpr QColor separatorColor = colorWithRGBHex(0x666666);
constexpr QColor subtitleColor(0xB0, 0xB0, 0xB8);
constexpr int navBarHeight = 64;
constexpr int deleteSize = 44;

} // namespace

QLAudioHistoryViewController::QLAudioHistoryViewController()
{
    setNavigationBarHidden(true);
}

QString QLAudioHistoryViewController::trackNameOf(const QLAudioHistoryModel &record)
{
    return displayTitle(record.track()->trackTitle, record.album()->albumTitle);
}

QString QLAudioHistoryViewController::timeOf(const QLAudioHistoryModel &record)
{
    return QString("上次播放至%1").arg(TimeFormatFromSeconds(record.lastTime));
}

void QLAudioHistoryViewController::viewDidLoad()
{
    addNavBar();
    addTableView();
    QLBaseViewController::viewDidLoad();
}

void QLAudioHistoryViewController::addNavBar()
{
    m_navBar = new QWidget(view());
    auto *back = Button::withIcon("backitem", "返回播放", m_navBar);
    back->setColors(Button::State::Normal, {.foreground = Qt::white});
    back->onClick([this] {
        // The callback is optional; while it is unset the button does nothing.
        if (backToPlayer)
            backToPlayer();
    });
    auto *title = new Label("播放历史", 17, Qt::white, m_navBar);
    title->setAlignment(Qt::AlignCenter);
    auto *clear = new Button("清空", m_navBar);
    clear->setFontSize(17);
    clear->setColors(Button::State::Normal, {.foreground = Qt::white});
    clear->onClick([this] { clearAll(); });
    auto *bar = new QHBoxLayout(m_navBar);
    // The upper 20 of the bar's 64 points stay empty, which leaves 44 for the buttons.
    bar->setContentsMargins(5, 20, 15, 0);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(clear);
}

void QLAudioHistoryViewController::addTableView()
{
    m_tableView = new ListView(view());
    m_tableView->setSeparatorColor(separatorColor);
    m_tableView->heightForRow = [](int, int) { return rowHeight; };
    m_tableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        paintRow(painter, rect, row);
    };
    m_tableView->onTap = [this](int row, QPoint position) {
        // The position counts from the row's own corner, so the row is rebuilt at 0, 0 and given
        // to the same deleteButtonRect() that painting uses. In a list 390 wide the button takes x
        // from 341 to 384, and a tap anywhere else plays the row.
        const QRect rect(0, 0, m_tableView->viewport()->width(), rowHeight);
        if (deleteButtonRect(rect).contains(position))
            deleteCell(row);
        else
            chooseRow(row);
    };
    // The list must not fill its own background, or it would hide the gradient that paintEvent()
    // draws behind it.
    m_tableView->viewport()->setAutoFillBackground(false);
}

void QLAudioHistoryViewController::viewDidLayoutSubviews()
{
    m_navBar->setGeometry(0, 0, view()->width(), navBarHeight);
    m_tableView->setGeometry(0, navBarHeight, view()->width(), view()->height() - navBarHeight);
}

void QLAudioHistoryViewController::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, backgroundTop);
    background.setColorAt(1, backgroundBottom);
    painter.fillRect(rect(), background);
    QLBaseViewController::paintEvent(event);
}

void QLAudioHistoryViewController::refreshData()
{
    m_dateArray = QLAudioDataManager::defaultManager().history();
    // Before the view has loaded there is no list yet, and only the records are taken.
    if (m_tableView)
        m_tableView->reloadData(int(m_dateArray.size()));
}

void QLAudioHistoryViewController::deleteCell(int row)
{
    // Row numbers come from taps, so one that no longer fits the records is ignored.
    if (row < 0 || row >= m_dateArray.size())
        return;
    // The record is removed by its track's id, not by row number, and the list is then read anew
    // instead of being patched here.
    QLAudioDataManager::defaultManager().deleteHistory(m_dateArray.at(row)->track()->trackId);
    refreshData();
}

void QLAudioHistoryViewController::clearAll()
{
    // The rows are emptied here directly, so nothing needs to be read back from the manager.
    m_dateArray.clear();
    m_tableView->reloadData(0);
    QLAudioDataManager::defaultManager().clearHistory();
}

void QLAudioHistoryViewController::chooseRow(int row)
{
    if (row < 0 || row >= m_dateArray.size())
        return;
    // The row's own entry, whatever the saving below does to the stored list.
    const QLAudioHistoryModelPtr record = m_dateArray.at(row);
    // The track now playing is saved before the callback can put another in its place.
    QLAudioDataManager::defaultManager().cacheCurrentTrackNow();
    if (playHistoryTrack)
        playHistoryTrack(*record);
}

QRect QLAudioHistoryViewController::deleteButtonRect(const QRect &row) const
{
    // QRect::right() is the last column inside the row: for a row 390 wide it is 389, so the
    // button starts at 389 - 44 - 4 = 341. Vertically it is centred.
    return {row.right() - deleteSize - 4, row.top() + (row.height() - deleteSize) / 2, deleteSize,
            deleteSize};
}

void QLAudioHistoryViewController::paintRow(QPainter &painter, const QRect &rect, int row) const
{
    const QLAudioHistoryModel &record = *m_dateArray.at(row);
    // The text ends 52 short of the row's right edge and the button starts 48 short of it, so long
    // titles are cut off before they reach the icon.
    const QRect text = rect.adjusted(Look::margin, 10, -deleteSize - 8, -10);
    Look::drawElidedText(painter, QRect(text.left(), text.top(), text.width(), 22),
                         trackNameOf(record), Look::font(15), Qt::white);
    Look::drawElidedText(painter, QRect(text.left(), text.top() + 22, text.width(), 18),
                         timeOf(record), Look::font(12), subtitleColor);
    const QRect trash = deleteButtonRect(rect);
    // The icon is drawn 18 by 18 in the middle of the 44 by 44 area that takes the tap, so it is
    // easier to hit than it looks.
    Images::draw(painter, trash.adjusted(13, 13, -13, -13), "label_delete", subtitleColor);
}

} // namespace ql
