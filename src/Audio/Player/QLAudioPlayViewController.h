#pragma once

#include "Audio/State/QLAudioHistoryModel.h"
#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <QMap>

class QLabel;

namespace ql {

class Button;
class CacheBar;
class Label;
class QLAudioPlayListViewController;
class QLAudioTimerView;
class RotatingCover;
class ScrollingLabel;
class Slider;
class PagingView;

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
    void clickClearView();
    void startTimer();
    void clickTimer(int row);
    void closeTimer();
    void refreshLockTimeView();

    const AudioAlbumPtr &album() const { return m_album; }
    const AudioTrackPtr &currentTrack() const { return m_currentTrack; }
    const SharedTrackList &trackArray() const { return m_trackArray; }
    qint64 pageCount() const { return m_pageCount; }
    bool hasListEnd() const { return m_hasListEnd; }
    QLAudioPlayListViewController *playList() const { return m_playList; }
    QLAudioTimerView *timerView() const { return m_timerView; }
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
    void progressChange(double value);
    void percentChanged(double fraction);
    void secondChanged(quint64 second);
    void refreshProgressWithSecond(qint64 second);
    void makeZeroOfTimeLabel();
    void setPlaying(bool playing);
    void loadCover();
    QRect sheetRect(int height) const;
    void slideSheet(Animator &animator, QWidget *sheet, QWidget *clear, int height, bool shows);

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
    qint64 m_seekSecond = 0;
    double m_seekPercent = 0;
    double m_lastNumber = 0;
    bool m_isSliding = false;

    PagingView *m_pager = nullptr;
    Button *m_backButton = nullptr;
    ScrollingLabel *m_albumNameLabel = nullptr;
    Label *m_authorNameLabel = nullptr;
    RotatingCover *m_albumImageView = nullptr;
    Slider *m_progressSlide = nullptr;
    CacheBar *m_cacheView = nullptr;
    Label *m_startTimeLabel = nullptr;
    Label *m_endTimeLabel = nullptr;
    Button *m_playButton = nullptr;
    Button *m_lastAlbumButton = nullptr;
    Button *m_nextAlbumButton = nullptr;
    Button *m_playListButton = nullptr;
    Button *m_timerButton = nullptr;
    Label *m_timeLabel = nullptr;
    QLAudioPlayListViewController *m_playList = nullptr;
    QWidget *m_clearView = nullptr;
    QLAudioTimerView *m_timerView = nullptr;
    QWidget *m_clearViewForTimer = nullptr;
    QWidget *m_guidePage = nullptr;
    QString m_coverAddress;
    Animator m_playListAnimator;
    Animator m_timerAnimator;
};

} // namespace ql
