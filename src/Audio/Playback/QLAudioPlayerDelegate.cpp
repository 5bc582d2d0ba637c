/*
 * Connects the shared AudioTrackPlayer with QLAudioDataManager, the remote control and the bar
 * above the tabs. Commands from media keys or the system go to the player, and its callbacks then
 * bring the manager's playing state, track and position up to date. Pause, stop, end and error
 * share cacheForPause() and differ in the notification posted after it. Remote control details are
 * sent only once playback has started for the first time, which m_hasRemoteControl records.
 */
#include "Audio/Playback/QLAudioPlayerDelegate.h"

#include "Audio/Playback/AudioNotifications.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Services/AudioSession.h"
#include "Shell/Navigation/RootTabBar.h"
#include "Shell/QLAppDelegateHelper.h"

#include <QDateTime>

namespace ql {

// The object is made at the first call and never deleted, so the player's delegate pointer and the
// observers stay valid until the process ends.
QLAudioPlayerDelegate &QLAudioPlayerDelegate::shareDelegate()
{
    static auto *service = new QLAudioPlayerDelegate;
    return *service;
}

QLAudioPlayerDelegate::QLAudioPlayerDelegate()
    : m_player(AudioTrackPlayer::sharedPlayer())
    , m_manager(QLAudioDataManager::defaultManager())
{
    m_player.setAutoNexTrack(true);
    m_player.setVolume(1);
    m_player.setTrackPlayDelegate(this);

    NotificationCenter::observe(kAudioSessionRouteChangeNotification, this,
                                [this](const Notification &note) { outputDeviceChanged(note); });
    NotificationCenter::observe(
        kAudioSessionInterruptionNotification, this,
        [this](const Notification &note) { handleInterruptionNotification(note); });
    NotificationCenter::observe(kReachabilityChangedNotification, this,
                                [this] { reachabilityChanged(); });
    NotificationCenter::observe(kApplicationWillResignActiveNotification, this,
                                [this] { handleWillResignActiveNotification(); });
    NotificationCenter::observe(kApplicationDidBecomeActiveNotification, this,
                                [this] { handleWillBecomeActiveNotification(); });
    // Read once: the notice comes only with a change.
    m_manager.netStatus = Reachability::status();
}

RootTabBar *QLAudioPlayerDelegate::tabbarVC() const
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

// PlayPause is decided by the manager's playing state, which the player's callbacks maintain. Stop
// is deliberately without effect here.
void QLAudioPlayerDelegate::handleRemoteControlReceivedWithEvent(RemoteCommand command)
{
    switch (command) {
    case RemoteCommand::Play:
        play();
        break;
    case RemoteCommand::Pause:
        pause();
        break;
    case RemoteCommand::PlayPause:
        m_manager.isPlaying() ? pause() : play();
        break;
    case RemoteCommand::Next:
        nextTrack();
        break;
    case RemoteCommand::Previous:
        previousTrack();
        break;
    case RemoteCommand::Stop:
        break;
    }
}

void QLAudioPlayerDelegate::play()
{
    m_player.resumeTrackPlay();
}

void QLAudioPlayerDelegate::pause()
{
    m_player.pauseTrackPlay();
}

// The order matters: the old track's place is saved while the manager still holds that track, then
// the player moves, then the new track is taken over. With an empty list nothing is saved or
// skipped.
void QLAudioPlayerDelegate::previousTrack()
{
    if (m_manager.trackArray()->isEmpty())
        return;
    dateManagerRefresh();
    m_player.playPrevTrack();
    refreshPlayInfo();
}

void QLAudioPlayerDelegate::nextTrack()
{
    if (m_manager.trackArray()->isEmpty())
        return;
    dateManagerRefresh();
    m_player.playNextTrack();
    refreshPlayInfo();
}

// The position is copied into currentSecond before the history is written, the same order that
// trackPlayNotifyProcess() keeps.
void QLAudioPlayerDelegate::dateManagerRefresh()
{
    m_manager.currentSecond = qint64(m_manager.currentSecondNunber());
    m_manager.cacheCurrentTrackNow();
}

// When the player has no track, the manager keeps the one it had, and that one is shown.
void QLAudioPlayerDelegate::refreshPlayInfo()
{
    if (const AudioTrackPtr track = m_player.currentTrack())
        m_manager.currentTrack = track;
    showNowPlaying();
}

void QLAudioPlayerDelegate::showNowPlaying()
{
    if (!m_hasRemoteControl || !m_manager.currentTrack)
        return;
    const AudioTrack &track = *m_manager.currentTrack;
    const QString albumTitle = m_manager.currentAlbum ? m_manager.currentAlbum->albumTitle : "";
    const AudioTrackList list = m_player.playList();
    // indexOf() gives -1 for a track outside the list, which turns both skips off; without the
    // index >= 0 test, -1 + 1 would pass as a valid next row. In a list of three, index 2 allows
    // only the previous track.
    const qsizetype index = list.indexOf(m_player.currentTrack());
    RemoteControl::shared().setNowPlaying(
        this, {.itemId = QString::number(track.trackId),
               .title = displayTitle(track.trackTitle, albumTitle),
               .artist = track.nickname,
               .lengthSeconds = track.duration,
               .artUrl = m_manager.currentAlbum ? m_manager.currentAlbum->coverUrlMiddle : "",
               .positionSeconds = qint64(m_manager.currentSecondNunber()),
               .isPlaying = m_manager.isPlaying(),
               .canGoNext = index >= 0 && index + 1 < list.size(),
               .canGoPrevious = index > 0});
}

// Registers only when another owner, or none, has the remote control, so repeated starts don't
// register again. The flag must be set before showNowPlaying(), which returns at once without it.
void QLAudioPlayerDelegate::takeRemoteControl()
{
    if (RemoteControl::shared().owner() != this) {
        RemoteControl::shared().listen(this, {}, [this](RemoteCommand command) {
            handleRemoteControlReceivedWithEvent(command);
        });
    }
    m_hasRemoteControl = true;
    showNowPlaying();
}

// Takes the player's position report. It first notes which track the position belongs to, because
// holdPlaceOfFailedTrack() relies on that, then updates the manager, the history, the remote
// control, the sleep timer and the bar.
void QLAudioPlayerDelegate::trackPlayNotifyProcess(double fraction, quint64 second)
{
    if (const AudioTrackPtr track = m_player.currentTrack())
        m_reportedTrackId = track->trackId;
    m_manager.setPercentNumber(fraction);
    m_manager.setCurrentSecondNunber(second);
    m_manager.currentSecond = qint64(second);
    if (m_manager.isPlaying())
        savePlaceNowAndThen(qint64(second));
    if (m_hasRemoteControl)
        RemoteControl::shared().setPosition(this, qint64(second));

    // This is the sleep timer that counts time rather than waiting for a track's end. It is turned
    // off as it fires, so that the next report doesn't pause playback again.
    if (m_manager.lockTrackID == sleepTimerCountdownTrackId && m_manager.lockTimeForVC() == 0) {
        m_player.pauseTrackPlay();
        m_manager.turnSleepTimerOff();
        if (m_manager.isShowPlayBar && tabbarVC())
            tabbarVC()->changePlayButtonState(true);
    }

    // The bar is touched only while the player screen is closed, sound is playing and the tabs are
    // showing. The first such report opens it and sets isShowPlayBar; later ones just refresh its
    // title and progress.
    RootTabBar *tabBar = tabbarVC();
    if (m_manager.isShowPlayer || !m_manager.isPlaying() || !tabBar || !tabBar->showTabbar())
        return;
    const QString title =
        displayTitle(m_manager.currentTrack ? m_manager.currentTrack->trackTitle : QString(),
                     m_manager.currentAlbum ? m_manager.currentAlbum->albumTitle : QString());
    if (!m_manager.isShowPlayBar) {
        tabBar->showAudioBarWithTitlePercent(title, fraction);
        m_manager.isShowPlayBar = true;
    } else {
        tabBar->refreshProgressTitle(fraction, title);
    }
}

// With the last save at second 30, second 44 is skipped and 45 is saved. The distance is absolute,
// so a jump back to second 10 is saved as well.
void QLAudioPlayerDelegate::savePlaceNowAndThen(qint64 second)
{
    m_manager.noteTrackPlayed();
    // A kill loses at most this much of the playing track's place.
    if (std::abs(second - m_placeSavedAt) < placeSaveSeconds)
        return;
    m_placeSavedAt = second;
    m_manager.cacheCurrentTrackNow();
}

void QLAudioPlayerDelegate::trackPlayNotifyCacheProcess(double fraction)
{
    m_manager.setCacheProcess(fraction);
}

// Called before a track starts. With the sleep timer set to the end of track 7, the announcement
// of track 8 pauses the player and returns early, so the manager still holds track 7 and no start
// is posted.
void QLAudioPlayerDelegate::trackPlayerWillPlaying()
{
    const AudioTrackPtr track = m_player.currentTrack();
    if (m_manager.lockTrackID > 0 && track && m_manager.lockTrackID != track->trackId) {
        // The marked track has ended and the player has moved on.
        m_player.pauseTrackPlay();
        if (m_manager.isShowPlayBar && tabbarVC())
            tabbarVC()->changePlayButtonState(true);
        m_manager.turnSleepTimerOff();
        return;
    }
    // Must come before the assignment below, which would make the two equal. A new track counts
    // its distance from 0: one resumed at second 600 is saved at its first report while playing.
    if (track != m_manager.currentTrack)
        m_placeSavedAt = 0;
    m_manager.currentTrack = track;
    m_manager.setIsPlaying(true);
    // While the application is inactive, a start over cellular data is paused at once.
    if (m_manager.isLockScreen) {
        refreshPlayInfo();
        if (m_manager.netStatus == NetworkStatus::Cellular)
            m_player.pauseTrackPlay();
    }
    if (m_hasRemoteControl)
        showNowPlaying();
    NotificationCenter::post(kAudioTrackWillPlayNotification);
    Analytics::event("audio_playbuttonclick");
}

void QLAudioPlayerDelegate::trackPlayerDidPlaying()
{
    m_manager.noteTrackPlayed();
    takeRemoteControl();
    m_manager.setIsPlaying(true);
    // Comes after takeRemoteControl(), which makes this object the owner if it wasn't.
    RemoteControl::shared().setPlaying(this, true);
    if (m_manager.currentAlbum)
        Analytics::event("audio_bookname", m_manager.currentAlbum->albumTitle);
    Analytics::event("audio_starttime", QString::number(QTime::currentTime().hour()));
}

// The common part of every halt. Callers post their notification afterwards, so observers find
// isPlaying already false and the history written. The history is skipped without a track and an
// album that both have ids other than 0.
void QLAudioPlayerDelegate::cacheForPause()
{
    // The place is saved here, so the 15 seconds to the next save count from this point.
    m_placeSavedAt = qint64(m_manager.currentSecond);
    m_manager.setIsPlaying(false);
    if (m_manager.currentTrack && m_manager.currentTrack->trackId != 0 && m_manager.currentAlbum
        && m_manager.currentAlbum->albumId != 0)
        m_manager.cacheCurrentTrackNow();
    if (m_manager.isShowPlayBar && tabbarVC())
        tabbarVC()->changePlayButtonState(true);
    if (m_hasRemoteControl)
        RemoteControl::shared().setPlaying(this, false);
}

void QLAudioPlayerDelegate::trackPlayerDidPaused()
{
    cacheForPause();
    NotificationCenter::post(kAudioTrackDidPauseNotification);
    Analytics::event("audio_playdurition");
}

void QLAudioPlayerDelegate::trackPlayerDidStopped()
{
    cacheForPause();
    NotificationCenter::post(kAudioTrackDidStopNotification);
}

void QLAudioPlayerDelegate::trackPlayerDidEnd()
{
    cacheForPause();
    NotificationCenter::post(kAudioTrackDidEndNotification);
}

void QLAudioPlayerDelegate::trackPlayerDidPlaylistEnd()
{
    cacheForPause();
    NotificationCenter::post(kAudioPlaylistDidEndNotification);
}

// The failed track's place must be corrected first, because cacheForPause() writes the manager's
// place into the history.
void QLAudioPlayerDelegate::trackPlayerDidErrorWithTypeWithData(AudioPlayError,
                                                                const AudioTrackPtr &track)
{
    holdPlaceOfFailedTrack(track);
    cacheForPause();
    NotificationCenter::post(kAudioTrackErrorNotification);
}

// Example: track A was heard up to second 300, then a skip made B the manager's track while the
// position was still A's. If B fails before its first report, m_reportedTrackId is still A's, and
// B gets failedAtSecond() in place of 300.
void QLAudioPlayerDelegate::holdPlaceOfFailedTrack(const AudioTrackPtr &track)
{
    const AudioTrackPtr &held = m_manager.currentTrack;
    // The place is another track's only while the manager already stands on the failed one;
    // otherwise the place and the track held still belong together.
    if (!track || !held || held->trackId != track->trackId || m_reportedTrackId == track->trackId)
        return;
    const qint64 second = m_player.failedAtSecond();
    m_reportedTrackId = track->trackId;
    // Second 30 of 120 gives 0.25. An unknown length of 0 gives 0 rather than a division by zero,
    // and the bounds hold a place past the end at 1.
    m_manager.setPercentNumber(
        track->duration > 0 ? qBound(0.0, double(second) / double(track->duration), 1.0) : 0);
    m_manager.setCurrentSecondNunber(quint64(second));
    m_manager.currentSecond = second;
}

// Only playback that the interruption itself paused is resumed: m_hasInterrupted stays false if
// nothing was playing when it began. The end must also carry ShouldResume.
void QLAudioPlayerDelegate::handleInterruptionNotification(const Notification &notification)
{
    const AudioInterruption interruption = AudioSession::interruptionOf(notification);
    if (interruption.type == AudioInterruptionType::Began) {
        if (!m_manager.isPlaying())
            return;
        m_player.pauseTrackPlay();
        m_manager.cacheCurrentTrackNow();
        m_hasInterrupted = true;
        return;
    }
    if (interruption.option == AudioInterruptionOption::ShouldResume && m_hasInterrupted) {
        m_player.resumeTrackPlay();
        if (tabbarVC())
            tabbarVC()->changePlayButtonState(false);
        m_hasInterrupted = false;
    }
}

// Losing the output device, such as unplugged headphones, pauses playback so that it doesn't go on
// through another output. Other route changes are ignored.
void QLAudioPlayerDelegate::outputDeviceChanged(const Notification &notification)
{
    const AudioRouteChangeReason reason = AudioSession::routeChangeReasonOf(notification);
    if (reason == AudioRouteChangeReason::OldDeviceUnavailable && m_manager.isPlaying())
        m_player.pauseTrackPlay();
}

void QLAudioPlayerDelegate::reachabilityChanged()
{
    const NetworkStatus status = Reachability::status();
    m_manager.netStatus = status;
    if (m_manager.toOpenWifi && status == NetworkStatus::WiFi) {
        // Cleared before the post, so an observer can set it again without losing the new request.
        m_manager.toOpenWifi = false;
        NotificationCenter::post(kOpenWifiSuccessfullyNotification);
    }
}

// isLockScreen is set only if something is playing as the application becomes inactive;
// trackPlayerWillPlaying() reads it for the cellular rule.
void QLAudioPlayerDelegate::handleWillResignActiveNotification()
{
    if (!m_manager.isPlaying())
        return;
    m_manager.isLockScreen = true;
    Analytics::event("audio_lockscreen");
    showNowPlaying();
}

void QLAudioPlayerDelegate::handleWillBecomeActiveNotification()
{
    m_manager.isLockScreen = false;
}

} // namespace ql
