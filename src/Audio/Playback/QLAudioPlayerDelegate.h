#pragma once

#include "Audio/Kit/AudioTrackPlayer.h"
#include "Platform/Services/RemoteControl.h"

#include <QObject>

namespace ql {

class QLAudioDataManager;
class RootTabBar;
struct Notification;

/// The audiobook playback service: the player's one receiver, which keeps the audio state in step
/// with it. Around that it ends the sleep timer, keeps the bar above the tabs current, answers the
/// media keys, pauses when the sound is taken over or its device goes, follows the network, saves
/// the history at every stop and every 15 seconds of play, and tells the player screen through
/// notifications.
class QLAudioPlayerDelegate : public QObject, public AudioTrackPlayerDelegate
{
public:
    /// Made while the application launches.
    static QLAudioPlayerDelegate &shareDelegate();

    void handleRemoteControlReceivedWithEvent(RemoteCommand command);

    void play();
    void pause();
    void previousTrack();
    void nextTrack();
    /// Keeps the position and saves the history, before a skip.
    void dateManagerRefresh();
    void refreshPlayInfo();

    void trackPlayNotifyProcess(double fraction, quint64 second) override;
    void trackPlayNotifyCacheProcess(double fraction) override;
    void trackPlayerWillPlaying() override;
    void trackPlayerDidPlaying() override;
    void trackPlayerDidPaused() override;
    void trackPlayerDidStopped() override;
    void trackPlayerDidEnd() override;
    void trackPlayerDidPlaylistEnd() override;
    void trackPlayerDidErrorWithTypeWithData(AudioPlayError type,
                                             const AudioTrackPtr &track) override;

private:
    QLAudioPlayerDelegate();
    void cacheForPause();
    /// Gives a track that failed before it reported a place of its own the place where it
    /// stopped, in place of the one of the track heard before it.
    void holdPlaceOfFailedTrack(const AudioTrackPtr &track);
    /// Saves the playing track's place into the history when it has moved on far enough.
    void savePlaceNowAndThen(qint64 second);
    RootTabBar *tabbarVC() const;
    void handleInterruptionNotification(const Notification &notification);
    void outputDeviceChanged(const Notification &notification);
    void reachabilityChanged();
    void handleWillResignActiveNotification();
    void handleWillBecomeActiveNotification();
    void takeRemoteControl();
    void showNowPlaying();

    AudioTrackPlayer &m_player;
    QLAudioDataManager &m_manager;
    /// The place last written while playing, in seconds of the track.
    static constexpr qint64 placeSaveSeconds = 15;
    qint64 m_placeSavedAt = 0;
    /// The track whose place the manager holds, as the player last reported it.
    qint64 m_reportedTrackId = 0;
    bool m_hasInterrupted = false;
    bool m_hasRemoteControl = false;
};

} // namespace ql
