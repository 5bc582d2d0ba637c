#pragma once

#include "Audio/State/QLAudioHistoryModel.h"
#include "Shell/QLBaseViewController.h"

#include <QMap>

class QLabel;

namespace ql {

class Button;
class Label;
class PagingView;
class PlayerControls;
class PlayerProgress;
class PlayerSheets;
class QLAudioPlayListViewController;
class QLAudioTimerView;
class RotatingCover;
class ScrollingLabel;

/// The player: the current track's title and announcer, the album's cover turning while it plays,
/// the slider over the cached part, the times, and play, previous, next, the play list and the
/// sleep timer. Without the album's tracks it loads them all at once, sorts them and starts.
class QLAudioPlayViewController : public QLBaseViewController
{
public:
    /// Tracks in one page of a load.
    static constexpr qint64 pageSize = 20;

    /// `trackArray` is the opener's list object, shared from then on.
    QLAudioPlayViewController(AudioAlbumPtr album, AudioTrackPtr currentTrack,
                              SharedTrackList trackArray);
    ~QLAudioPlayViewController() override;

    /// The container's pager, which stands still while the play list is up.
    void setPager(PagingView *pager) { m_pager = pager; }

    void goPlayHistoryTrack(const QLAudioHistoryModel &record);
    void playCurrentTrack();
    void refreshSubviews();

    static qint64 pageCountOf(qint64 trackCount);

    // The sheets.
    void clickPlatList();
    void startTimer();
    void refreshLockTimeView();

    const AudioAlbumPtr &album() const { return m_album; }
    const AudioTrackPtr &currentTrack() const { return m_currentTrack; }
    const SharedTrackList &trackArray() const { return m_trackArray; }
    qint64 pageCount() const { return m_pageCount; }
    bool hasListEnd() const { return m_hasListEnd; }
    QLAudioPlayListViewController *playList() const;
    QLAudioTimerView *timerView() const;
    RotatingCover *cover() const { return m_albumImageView; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildViews();
    void observeState();
    void followNotifications();
    void showGuidePage();
    void checkAndTipUsingCellularNetwork();
    void askData();
    void configTrack();
    void requestAlbumDate();
    void pageArrived(int load, qint64 page, const AudioTrackList &tracks);
    void listCompleted();
    bool canRepeateRequest();
    void playDirectly();
    void playButton();
    void lastAlbumButton();
    void nextAlbumButton();
    void makeZeroOfTimeLabel();
    void setPlaying(bool playing);
    void loadCover();

    AudioAlbumPtr m_album;
    AudioTrackPtr m_currentTrack;
    SharedTrackList m_trackArray;
    qint64 m_pageCount = 1;
    int m_load = 0;
    QMap<qint64, AudioTrackList> m_pages;
    int m_errorTimes = 0;
    bool m_isHistory = false;
    bool m_hasListEnd = false;
    bool m_openWifiSuccess = false;

    PagingView *m_pager = nullptr;
    Button *m_backButton = nullptr;
    ScrollingLabel *m_albumNameLabel = nullptr;
    Label *m_authorNameLabel = nullptr;
    RotatingCover *m_albumImageView = nullptr;
    PlayerProgress *m_progress = nullptr;
    PlayerControls *m_controls = nullptr;
    PlayerSheets *m_sheets = nullptr;
    QWidget *m_guidePage = nullptr;
    QString m_coverAddress;
};

} // namespace ql
