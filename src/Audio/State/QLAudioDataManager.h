#pragma once

#include "Audio/State/QLAudioHistoryModel.h"
#include "Platform/Device/Reachability.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <chrono>

namespace ql {

/// The options of the sleep timer, as the rows of its sheet.
enum class SleepTimerOption {
    Off = 0,
    AfterThisTrack = 1,
    TenMinutes = 2,
    TwentyMinutes = 3,
    ThirtyMinutes = 4,
    SixtyMinutes = 5,
    NinetyMinutes = 6,
};
inline constexpr int sleepTimerOptionCount = 7;
/// The minutes of each option, in row order.
inline constexpr std::array<int, sleepTimerOptionCount> sleepTimerMinutes{0, 0, 10, 20, 30, 60, 90};

/// `lockTrackID` of a sleep timer that is off, and of one that counts down.
inline constexpr qint64 sleepTimerOffTrackId = -1;
inline constexpr qint64 sleepTimerCountdownTrackId = 0;

/// The catalogue has five tabs.
inline constexpr int audioTabCount = 5;

/// What plays, how far, and around it: the sleep timer, the flags of the player and the bar, the
/// titles already shown on each catalogue tab, and the play history of the signed-in user. One
/// object for the process, on the main thread; the observed values signal every write.
class QLAudioDataManager : public QObject
{
    Q_OBJECT

public:
    static QLAudioDataManager &defaultManager();

    /// Section 0 lists the newest albums, section 1 the hottest, any other the classics.
    static AlbumSortDimension dimensionOfSection(qint64 section);

    /// The usable albums: not shown on the tab yet, not twice, and with tracks.
    QList<AudioAlbumPtr> shieldAlbumForArrayInPage(const QList<AudioAlbumPtr> &albums,
                                                   int page) const;
    /// `count` albums drawn at random when there are more, all when there are as many, none when
    /// there are fewer; their titles count as shown on the tab from now on.
    QList<AudioAlbumPtr>
    randomAlbumArrayFromSourceArrayPageLimtedCount(const QList<AudioAlbumPtr> &albums, int page,
                                                   qsizetype count);
    void addModelPropertyFromForPage(const QList<AudioAlbumPtr> &albums, int page);
    static bool hasAlbuymCopyArray(const AudioAlbum &album, const QList<AudioAlbumPtr> &albums);
    void clearDateForPage(int page);
    void clearAllPage();
    const QStringList &shieldAlbumArray(int page) const;

    /// Before another album plays: nothing plays, nothing is current, and the sleep timer is off.
    void clearLastTrackDate();

    // The play history, newest first, one entry for each track.
    AudioHistory history() const;
    /// Puts the current track at the head, in place of its earlier entry. The track that was
    /// current when the history was cleared goes in only once it has played on since.
    void cacheCurrentTrackNow();
    /// Removes the entry of this track, wherever the history has it now.
    void deleteHistory(qint64 trackId);
    void clearHistory();
    /// The player has moved through the current track.
    void noteTrackPlayed() { m_clearedTrackId.reset(); }
    /// The newest track of the album in the history.
    AudioTrackPtr trackToPlayAlbumID(qint64 albumId) const;

    /// Empties the shared list and fills it with these, keeping the object.
    void cacheTrackArray(const AudioTrackList &tracks);
    const SharedTrackList &trackArray() const { return m_trackArray; }
    void setTrackArray(SharedTrackList tracks);

    // The sleep timer.
    void startRefreshClock();
    void timeMinmus();
    /// Turns the sleep timer off and stops its countdown.
    void turnSleepTimerOff();
    bool isCountingDown() const { return m_timer.isActive(); }
    /// The countdown's tick, one second unless a test shortens it.
    static void setCountdownTick(std::chrono::milliseconds tick);

    bool fromBar = false;
    bool isLockScreen = false;
    bool toOpenWifi = false;
    bool isShowPlayer = false;
    bool isShowPlayBar = false;
    qint64 lockTrackID = sleepTimerOffTrackId;
    SleepTimerOption selectedTimeIndex = SleepTimerOption::Off;
    AudioAlbumPtr currentAlbum;
    AudioTrackPtr currentTrack;
    qint64 currentSecond = 0;
    NetworkStatus netStatus = NetworkStatus::NotReachable;

    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool playing);
    qint64 lockTimeForVC() const { return m_lockTimeForVC; }
    void setLockTimeForVC(qint64 seconds);
    double percentNumber() const { return m_percentNumber; }
    void setPercentNumber(double fraction);
    quint64 currentSecondNunber() const { return m_currentSecondNunber; }
    void setCurrentSecondNunber(quint64 second);
    double cacheProcess() const { return m_cacheProcess; }
    void setCacheProcess(double fraction);

signals:
    void isPlayingChanged(bool playing);
    void lockTimeForVCChanged(qint64 seconds);
    void percentNumberChanged(double fraction);
    void currentSecondNunberChanged(quint64 second);
    void cacheProcessChanged(double fraction);
    /// The history has been written.
    void historyChanged();

private:
    QLAudioDataManager();
    void storeHistory(const AudioHistory &history);

    bool m_isPlaying = false;
    /// The track that was current at the last clearHistory(), until it plays.
    std::optional<qint64> m_clearedTrackId;
    qint64 m_lockTimeForVC = 0;
    double m_percentNumber = 0;
    quint64 m_currentSecondNunber = 0;
    double m_cacheProcess = 0;
    SharedTrackList m_trackArray = std::make_shared<AudioTrackList>();
    std::array<QStringList, audioTabCount> m_shieldAlbumArray;
    QTimer m_timer;
};

/// "mm:ss", or "hh:mm:ss" from an hour on.
QString TimeFormatFromSeconds(qint64 seconds);

/// Whether the text is made of digits alone; an empty one is.
bool isPureNumberCharacters(const QString &text);

/// How a track is named where its album is not shown: a title of digits alone becomes the album's
/// title and the episode.
QString displayTitle(const QString &trackTitle, const QString &albumTitle);

} // namespace ql
