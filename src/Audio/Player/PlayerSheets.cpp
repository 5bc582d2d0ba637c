/*
 * Slides two sheets up and down over a page, each paired with a clear layer that catches taps
 * beside it. Both go through slide(), which moves the layer at once and the sheet over time.
 * Choices in the play list are handed to the owner through callbacks, while choices in the timer
 * are written straight into the shared audio state. The sheets are made lazily, so methods
 * reachable earlier check for null.
 */
#include "Audio/Player/PlayerSheets.h"

#include "Audio/PlayList/QLAudioPlayListViewController.h"
#include "Audio/Player/QLAudioTimerView.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Gestures.h"
#include "Shell/Controls/ListView.h"

#include <QWidget>

namespace ql {

namespace {

constexpr int sheetMs = 300;

QLAudioDataManager &state()
{
    return QLAudioDataManager::defaultManager();
}

} // namespace

PlayerSheets::PlayerSheets(QWidget *page)
    : QObject(page)
    , m_page(page)
{}

QRect PlayerSheets::shownRect(int height) const
{
    return {0, m_page->height() - height, m_page->width(), height};
}

void PlayerSheets::slide(Animator &animator, QWidget *sheet, QWidget *clear, int height, bool shows)
{
    const QRect hidden(0, m_page->height(), m_page->width(), height);
    // A sheet that already has the wanted height starts from where it is, so a slide turned round
    // halfway does not jump; any other starts below the page.
    const QRect from = sheet->geometry().height() == height ? sheet->geometry() : hidden;
    const QRect to = shows ? shownRect(height) : hidden;
    // When the sheet goes down, the layer leaves the page at once, so the page takes taps again
    // before the slide has ended.
    clear->setGeometry(shows ? m_page->rect() : m_page->rect().translated(0, m_page->height()));
    // Made after the page was shown, so it stays hidden, and lets taps through, until shown.
    clear->show();
    // The order matters: raised last, the layer would cover the sheet and take its taps.
    clear->raise();
    sheet->raise();
    sheet->show();
    animator.run(sheetMs, [sheet, from, to](double progress) {
        sheet->setGeometry(interpolate(QRectF(from), QRectF(to), progress).toRect());
    });
}

void PlayerSheets::layout()
{
    if (m_playList)
        m_playList->setGeometry(shownRect(m_playList->height()));
    // The layer's own position tells its state: above 0 it is parked under the page and must stay
    // there at the new height.
    if (m_clearView)
        m_clearView->setGeometry(
            m_page->rect().translated(0, m_clearView->y() > 0 ? m_page->height() : 0));
}

void PlayerSheets::makePlayList()
{
    m_clearView = new QWidget(m_page);
    new TapGesture(m_clearView, [this](QPointF) { hidePlayList(); });
    m_playList = new QLAudioPlayListViewController(m_page);
    // Starts below the page with no height; showPlayList() sets the height once it knows the
    // tracks.
    m_playList->setGeometry(0, m_page->height(), m_page->width(), 0);
    m_playList->goPlayTrack = [this](const AudioTrackPtr &track) {
        hidePlayList();
        if (goPlayTrack)
            goPlayTrack(track);
    };
    // An empty order is not passed on, so the owner's list cannot be emptied from here.
    m_playList->changePlayOrder = [this](const AudioTrackList &tracks) {
        if (!tracks.isEmpty() && changePlayOrder)
            changePlayOrder(tracks);
    };
}

bool PlayerSheets::showPlayList(const AudioTrackList &tracks)
{
    if (!m_playList)
        makePlayList();
    // Only an empty list is filled, so one that is already made keeps its rows and their order.
    // For other tracks dropPlayList() has to come first.
    if (m_playList->dateArray().isEmpty() && !tracks.isEmpty())
        m_playList->refreshDateWithArray(tracks);
    if (m_playList->dateArray().isEmpty())
        return false;
    const int height = QLAudioPlayListViewController::listHeight(tracks.size(), m_page->height());
    markTrack(currentTrack ? currentTrack() : nullptr);
    // The height is set before slide() compares it. On first use the sheet is then parked below
    // the page at full height and rises from there.
    m_playList->resize(m_page->width(), height);
    slide(m_playListAnimator, m_playList, m_clearView, height, true);
    m_playList->tableView()->scrollToRow(m_playList->currentIndex());
    if (playListMoved)
        playListMoved(true);
    return true;
}

void PlayerSheets::hidePlayList()
{
    if (playListMoved)
        playListMoved(false);
    if (m_playList)
        slide(m_playListAnimator, m_playList, m_clearView, m_playList->height(), false);
}

void PlayerSheets::markTrack(const AudioTrackPtr &track)
{
    if (m_playList)
        m_playList->changeSelectedTrack(track);
}

// The pointers are reset because the null check in showPlayList() is what makes a new list with
// new rows.
void PlayerSheets::dropPlayList()
{
    delete m_playList;
    m_playList = nullptr;
    delete m_clearView;
    m_clearView = nullptr;
}

void PlayerSheets::showTimer()
{
    Analytics::event("audio_timer");
    if (!m_timerView) {
        m_clearViewForTimer = new QWidget(m_page);
        new TapGesture(m_clearViewForTimer, [this](QPointF) { closeTimer(); });
        m_timerView = new QLAudioTimerView(m_page);
        m_timerView->setGeometry(0, m_page->height(), m_page->width(),
                                 QLAudioTimerView::sheetHeight);
        m_timerView->clickTimer = [this](int row) { chooseTimer(row); };
    }
    // The choice may have changed since the sheet was last up, so the mark is taken from the
    // shared state each time.
    m_timerView->changeSelectedIndex(int(state().selectedTimeIndex));
    slide(m_timerAnimator, m_timerView, m_clearViewForTimer, QLAudioTimerView::sheetHeight, true);
}

void PlayerSheets::chooseTimer(int row)
{
    QLAudioDataManager &audio = state();
    // Rows from closeRow on are no timer option; the check comes before the cast and before the
    // row is used as an index.
    if (row >= QLAudioTimerView::closeRow) {
        closeTimer();
        return;
    }
    const AudioTrackPtr track = currentTrack ? currentTrack() : nullptr;
    const auto option = SleepTimerOption(row);
    if (option == SleepTimerOption::Off
        || (option == SleepTimerOption::AfterThisTrack && (!track || track->trackId == 0))) {
        // Without a track to wait for, there is nothing to stop after.
        audio.turnSleepTimerOff();
        // The mark goes back to the first row, since the tapped one did not take effect or was the
        // off row itself.
        m_timerView->changeSelectedIndex(0);
        return;
    }
    if (option == SleepTimerOption::AfterThisTrack) {
        // Waiting for a track replaces a countdown: the countdown is turned off, then the track's
        // id is stored as the one to stop after.
        audio.turnSleepTimerOff();
        audio.lockTrackID = track->trackId;
    } else {
        // A countdown stores a special id in place of a track's. The minutes come from the table
        // at the row's index and are kept as seconds, so an entry of 30 gives 1800.
        audio.lockTrackID = sleepTimerCountdownTrackId;
        audio.setLockTimeForVC(qint64(sleepTimerMinutes.at(size_t(row))) * 60);
        audio.startRefreshClock();
    }
    audio.selectedTimeIndex = option;
}

void PlayerSheets::closeTimer()
{
    if (m_timerView)
        slide(m_timerAnimator, m_timerView, m_clearViewForTimer, QLAudioTimerView::sheetHeight,
              false);
}

} // namespace ql
