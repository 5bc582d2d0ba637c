#pragma once

#include "Audio/Kit/AudioRecords.h"
#include "Platform/Ui/Animator.h"

#include <QObject>

#include <functional>

class QWidget;

namespace ql {

class QLAudioPlayListViewController;
class QLAudioTimerView;

/// The two sheets that rise over the player page: the play list and the sleep timer. Each is
/// made on first use with a clear layer behind it, whose tap lowers the sheet again.
class PlayerSheets : public QObject
{
public:
    explicit PlayerSheets(QWidget *page);

    /// The track the page shows, which the timer's "after this track" waits for.
    std::function<AudioTrackPtr()> currentTrack;
    /// A row of the play list was chosen; the list has gone down.
    std::function<void(const AudioTrackPtr &track)> goPlayTrack;
    /// The list's order was turned round.
    std::function<void(const AudioTrackList &tracks)> changePlayOrder;
    /// The play list went up (true) or down.
    std::function<void(bool isUp)> playListMoved;

    /// Raises the list of the tracks with the current one marked and in view. False, with nothing
    /// raised, when there are no tracks.
    bool showPlayList(const AudioTrackList &tracks);
    void hidePlayList();
    /// Moves the list's mark, also while it is up.
    void markTrack(const AudioTrackPtr &track);
    /// Forgets the list, for another album.
    void dropPlayList();

    void showTimer();
    void closeTimer();

    /// Lays the sheets out again after the page changed size.
    void layout();

    QLAudioPlayListViewController *playList() const { return m_playList; }
    QLAudioTimerView *timerView() const { return m_timerView; }

private:
    void makePlayList();
    void chooseTimer(int row);
    QRect shownRect(int height) const;
    void slide(Animator &animator, QWidget *sheet, QWidget *clear, int height, bool shows);

    QWidget *m_page;
    QLAudioPlayListViewController *m_playList = nullptr;
    QWidget *m_clearView = nullptr;
    QLAudioTimerView *m_timerView = nullptr;
    QWidget *m_clearViewForTimer = nullptr;
    Animator m_playListAnimator;
    Animator m_timerAnimator;
};

} // namespace ql
