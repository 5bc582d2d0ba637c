#include "Audio/Kit/AudioTrackPlayer.h"

#include "Audio/Kit/AudioRequestManager.h"
#include "Platform/Services/AudioSession.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace ql {

AudioTrackPlayer &AudioTrackPlayer::sharedPlayer()
{
    static auto *player = new AudioTrackPlayer;
    return *player;
}

AudioTrackPlayer::AudioTrackPlayer() = default;

bool AudioTrackPlayer::isAllowedAddress(const QUrl &address)
{
    const QUrl service(AudioRequestManager::host());
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == "http" || scheme == "https") && !address.host().isEmpty()
           && address.host() == service.host()
           && address.port(scheme == "https" ? 443 : 80)
                  == service.port(service.scheme() == "https" ? 443 : 80);
}

void AudioTrackPlayer::ensureMedia()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(float(m_volume));
    m_player->setAudioOutput(m_output);
    m_outputDeviceId = m_output->device().id();
    m_devices = new QMediaDevices(this);
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this,
            &AudioTrackPlayer::checkOutputDevice);
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (m_state == State::Playing)
            reportProgress(position);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            &AudioTrackPlayer::mediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &AudioTrackPlayer::mediaFailed);
    // A stream takes a seek only once it says so, some time after it has begun to play.
    connect(m_player, &QMediaPlayer::seekableChanged, this, &AudioTrackPlayer::applyPendingSeek);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::PlayingState && m_state == State::Playing
                    && !std::exchange(m_hasReportedDidPlay, true) && m_delegate)
                    m_delegate->trackPlayerDidPlaying();
            });
}

void AudioTrackPlayer::setVolume(double volume)
{
    m_volume = volume;
    if (m_output)
        m_output->setVolume(float(volume));
}

void AudioTrackPlayer::playWithTrackPlaylist(const AudioTrackPtr &track, const AudioTrackList &list)
{
    if (!track)
        return;
    m_list = list;
    const auto found = std::ranges::find_if(
        m_list, [&](const AudioTrackPtr &entry) { return entry->trackId == track->trackId; });
    if (found == m_list.end()) {
        m_list = {track};
        startTrackAt(0);
        return;
    }
    startTrackAt(found - m_list.begin());
}

void AudioTrackPlayer::updatePlaylist(const AudioTrackList &list)
{
    const AudioTrackPtr playing = currentTrack();
    const auto found = std::ranges::find_if(list, [&](const AudioTrackPtr &entry) {
        return playing && entry->trackId == playing->trackId;
    });
    if (found == list.end())
        return;
    m_list = list;
    m_index = found - list.begin();
}

void AudioTrackPlayer::startTrackAt(qsizetype index)
{
    ensureMedia();
    m_index = index;
    m_hasFailed = false;
    m_hasReportedDidPlay = false;
    m_hasReportedBuffer = false;
    m_lastReportedSecond = -1;
    m_lastPositionMs = 0;
    m_pendingSeekMs.reset();
    m_failedAtMs.reset();
    m_state = State::Stopped;
    m_player->stop();
    const QUrl address(m_list.at(index)->playUrl);
    if (!isAllowedAddress(address)) {
        m_player->setSource({});
        fail(AudioPlayError::RefusedAddress);
        return;
    }
    // The same address again is no change to the media framework, which would keep the failed
    // stream: it is loaded afresh.
    if (m_player->source() == address)
        m_player->setSource({});
    m_player->setSource(address);
    m_state = State::Playing;
    beginPlaying();
}

void AudioTrackPlayer::beginPlaying()
{
    if (m_delegate)
        m_delegate->trackPlayerWillPlaying();
    // The receiver may have paused or stopped meanwhile, and that holds.
    if (m_state != State::Playing)
        return;
    m_hasReportedDidPlay = false;
    m_player->play();
}

void AudioTrackPlayer::pauseTrackPlay()
{
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    m_player->pause();
    if (m_delegate)
        m_delegate->trackPlayerDidPaused();
}

void AudioTrackPlayer::resumeTrackPlay()
{
    if (m_index < 0 || m_index >= m_list.size())
        return;
    if (m_state == State::Paused) {
        m_state = State::Playing;
        beginPlaying();
    } else if (m_state == State::Stopped) {
        // A track that the network cut off goes on from where it stopped.
        const std::optional<qint64> stoppedAt = std::exchange(m_failedAtMs, std::nullopt);
        startTrackAt(m_index);
        if (stoppedAt && m_state == State::Playing)
            m_pendingSeekMs = *stoppedAt;
    }
}

void AudioTrackPlayer::stopTrackPlay()
{
    if (m_state == State::Stopped)
        return;
    m_state = State::Stopped;
    m_player->stop();
    if (m_delegate)
        m_delegate->trackPlayerDidStopped();
}

bool AudioTrackPlayer::playPrevTrack()
{
    if (m_index <= 0)
        return false;
    startTrackAt(m_index - 1);
    return true;
}

bool AudioTrackPlayer::playNextTrack()
{
    if (m_index < 0 || m_index + 1 >= m_list.size())
        return false;
    startTrackAt(m_index + 1);
    return true;
}

void AudioTrackPlayer::seekToTime(double seconds)
{
    if (!m_player || m_index < 0)
        return;
    const qint64 target = qMax<qint64>(0, qint64(seconds * 1000));
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (m_player->isSeekable()
        && (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::BufferingMedia)) {
        m_player->setPosition(target);
        m_lastReportedSecond = -1;
        reportProgress(target);
    } else {
        m_pendingSeekMs = target;
    }
}

void AudioTrackPlayer::applyPendingSeek()
{
    if (!m_player->isSeekable())
        return;
    if (const std::optional<qint64> seek = std::exchange(m_pendingSeekMs, std::nullopt)) {
        m_player->setPosition(*seek);
        m_lastReportedSecond = -1;
        reportProgress(*seek);
    }
}

AudioTrackPtr AudioTrackPlayer::currentTrack() const
{
    return m_index >= 0 && m_index < m_list.size() ? m_list.at(m_index) : nullptr;
}

qint64 AudioTrackPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 AudioTrackPlayer::durationMs() const
{
    if (m_player && m_player->duration() > 0)
        return m_player->duration();
    const AudioTrackPtr track = currentTrack();
    return track ? track->duration * 1000 : 0;
}

void AudioTrackPlayer::reportProgress(qint64 positionMs)
{
    m_lastPositionMs = positionMs;
    const qint64 second = positionMs / 1000;
    if (second == m_lastReportedSecond || !m_delegate)
        return;
    m_lastReportedSecond = second;
    const qint64 duration = durationMs();
    const double fraction = duration > 0 ? qBound(0.0, double(positionMs) / duration, 1.0) : 0;
    m_delegate->trackPlayNotifyProcess(fraction, quint64(second));
}

void AudioTrackPlayer::mediaStatusChanged()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        applyPendingSeek();
        // The whole file comes from the service at once, so it counts as cached once loaded.
        if (!std::exchange(m_hasReportedBuffer, true) && m_delegate)
            m_delegate->trackPlayNotifyCacheProcess(1);
        break;
    case QMediaPlayer::EndOfMedia:
        trackEnded();
        break;
    case QMediaPlayer::InvalidMedia:
        mediaFailed();
        break;
    default:
        break;
    }
}

void AudioTrackPlayer::trackEnded()
{
    if (m_state != State::Playing)
        return;
    if (m_delegate) {
        m_lastReportedSecond = -1;
        m_delegate->trackPlayNotifyProcess(1, quint64(durationMs() / 1000));
        m_delegate->trackPlayerDidEnd();
    }
    if (m_state != State::Playing)
        return;
    if (m_autoNext && m_index + 1 < m_list.size()) {
        startTrackAt(m_index + 1);
        return;
    }
    m_state = State::Stopped;
    if (m_delegate)
        m_delegate->trackPlayerDidPlaylistEnd();
}

void AudioTrackPlayer::mediaFailed()
{
    // The media framework reports one bad source several times over.
    if (m_hasFailed || m_state == State::Stopped)
        return;
    // Where the listener was, or was going: a seek that the network refused counts.
    m_failedAtMs = m_pendingSeekMs.value_or(m_lastPositionMs);
    // Stopped first: letting the stream go reports the place 0, which is none of the listener's.
    m_state = State::Stopped;
    // The broken stream is let go at once. A stop leaves its pipeline pausing on a stream that
    // sends nothing; when that pause ends only after the next load has begun, the framework can
    // take it for the next stream's preroll, count that stream loaded before its length is known
    // and never seekable, and the place to resume from is then never taken.
    m_player->setSource({});
    fail(AudioPlayError::Media);
}

void AudioTrackPlayer::fail(AudioPlayError error)
{
    if (!m_failedAtMs)
        m_failedAtMs = m_pendingSeekMs.value_or(m_lastPositionMs);
    m_hasFailed = true;
    m_state = State::Stopped;
    if (m_delegate)
        m_delegate->trackPlayerDidErrorWithTypeWithData(error, currentTrack());
}

void AudioTrackPlayer::checkOutputDevice()
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    const bool isStillThere = std::ranges::any_of(
        outputs, [this](const QAudioDevice &device) { return device.id() == m_outputDeviceId; });
    const QByteArray gone = m_outputDeviceId;
    m_output->setDevice(QMediaDevices::defaultAudioOutput());
    m_outputDeviceId = m_output->device().id();
    if (!isStillThere && !gone.isEmpty())
        AudioSession::reportOutputDeviceGone(gone);
}

} // namespace ql
