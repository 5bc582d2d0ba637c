#pragma once

#include "Audio/Kit/AudioRecords.h"

#include <QObject>
#include <QUrl>

class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;

namespace ql {

/// Why a track could not be played.
enum class AudioPlayError { RefusedAddress = 1, Media = 2 };

/// How the service's player walks a list; this one plays the tracks in the list's order.
enum class AudioPlayMode { InOrder = 0 };
/// What the service's player plays; this one plays the tracks of an album.
enum class AudioTrackPlayMode { AlbumTracks = 0 };

/// The one receiver of the player's reports, all on the main thread. Pause and stop are reported
/// inside the call that caused them; will-play comes before every start and every resume, and a
/// pause asked for while it runs holds.
class AudioTrackPlayerDelegate
{
public:
    virtual ~AudioTrackPlayerDelegate() = default;
    /// About once a second while playing, and after a seek.
    virtual void trackPlayNotifyProcess(double fraction, quint64 second) = 0;
    virtual void trackPlayNotifyCacheProcess(double fraction) = 0;
    virtual void trackPlayerWillPlaying() = 0;
    virtual void trackPlayerDidPlaying() = 0;
    virtual void trackPlayerDidPaused() = 0;
    virtual void trackPlayerDidStopped() = 0;
    virtual void trackPlayerDidEnd() = 0;
    virtual void trackPlayerDidPlaylistEnd() = 0;
    /// Once for a track that cannot be played, which also stops the player.
    virtual void trackPlayerDidErrorWithTypeWithData(AudioPlayError type,
                                                     const AudioTrackPtr &track) = 0;
};

/// Plays the tracks of a list one after the other, through Qt Multimedia. It opens only http(s)
/// addresses on the audio service's host; any other is a playback error. The media framework is
/// started on the first play, not before.
class AudioTrackPlayer : public QObject
{
public:
    static AudioTrackPlayer &sharedPlayer();

    enum class State { Stopped, Playing, Paused };

    void setAutoNexTrack(bool autoNext) { m_autoNext = autoNext; }
    void setVolume(double volume);
    void setTrackPlayDelegate(AudioTrackPlayerDelegate *delegate) { m_delegate = delegate; }
    void setPlayMode(AudioPlayMode mode) { m_playMode = mode; }
    void setTrackPlayMode(AudioTrackPlayMode mode) { m_trackPlayMode = mode; }

    /// Plays `track` as a part of `list`; a track missing from the list plays alone.
    void playWithTrackPlaylist(const AudioTrackPtr &track, const AudioTrackList &list);
    /// Goes on with the current track, as a part of the list from now on; a list without it
    /// changes nothing.
    void updatePlaylist(const AudioTrackList &list);
    void pauseTrackPlay();
    /// Goes on where it paused, or where a failure of the stream stopped it; after a stop or the
    /// end it starts the current track again.
    void resumeTrackPlay();
    void stopTrackPlay();
    /// False at the ends of the list, where nothing changes.
    bool playPrevTrack();
    bool playNextTrack();
    void seekToTime(double seconds);

    AudioTrackPtr currentTrack() const;
    AudioTrackList playList() const { return m_list; }
    State state() const { return m_state; }
    /// Milliseconds, for tests.
    qint64 position() const;
    /// Where the last failure stopped the current track, or would have taken it, in seconds: 0
    /// for a track that failed before it played.
    qint64 failedAtSecond() const { return m_failedAtMs.value_or(0) / 1000; }

    /// Whether the address may go to the media framework: http(s) on the service's host.
    static bool isAllowedAddress(const QUrl &address);

private:
    AudioTrackPlayer();
    void ensureMedia();
    void startTrackAt(qsizetype index);
    void beginPlaying();
    void applyPendingSeek();
    void reportProgress(qint64 positionMs);
    void mediaStatusChanged();
    void mediaFailed();
    void trackEnded();
    void checkOutputDevice();
    void fail(AudioPlayError error);
    qint64 durationMs() const;

    AudioTrackPlayerDelegate *m_delegate = nullptr;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QMediaDevices *m_devices = nullptr;
    QByteArray m_outputDeviceId;
    AudioTrackList m_list;
    qsizetype m_index = -1;
    State m_state = State::Stopped;
    double m_volume = 1;
    AudioPlayMode m_playMode = AudioPlayMode::InOrder;
    AudioTrackPlayMode m_trackPlayMode = AudioTrackPlayMode::AlbumTracks;
    qint64 m_lastReportedSecond = -1;
    std::optional<qint64> m_pendingSeekMs;
    /// The last place reported, and the place where a media failure stopped the track.
    qint64 m_lastPositionMs = 0;
    std::optional<qint64> m_failedAtMs;
    bool m_autoNext = true;
    bool m_hasFailed = false;
    bool m_hasReportedDidPlay = false;
    bool m_hasReportedBuffer = false;
};

} // namespace ql
