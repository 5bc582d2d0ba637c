/*
 * Holds the playback state that the audio screens share through one instance, and announces
 * changes to part of it by signals. The history is not kept in memory: each change reads the
 * cached list, edits the copy, stores it whole and emits historyChanged. The sleep timer counts
 * down on m_timer, while the album helpers filter and draw albums against a list of titles kept
 * for each page. Some fields are public and change without a signal.
 */
#include "Audio/State/QLAudioDataManager.h"

#include "Audio/State/AudioHistoryCache.h"

#include <QRandomGenerator>

namespace ql {

namespace {

// Each tick takes one off the remaining time. A new value takes effect at the next
// startRefreshClock, since a running timer keeps its interval.
std::chrono::milliseconds countdownTick = std::chrono::seconds(1);

} // namespace

QLAudioDataManager &QLAudioDataManager::defaultManager()
{
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static auto *manager = new QLAudioDataManager;
    return *manager;
}

QLAudioDataManager::QLAudioDataManager()
{
    connect(&m_timer, &QTimer::timeout, this, &QLAudioDataManager::timeMinmus);
}

AlbumSortDimension QLAudioDataManager::dimensionOfSection(qint64 section)
{
    if (section == 0)
        return AlbumSortDimension::Newest;
    return section == 1 ? AlbumSortDimension::Hottest : AlbumSortDimension::Classic;
}

QList<AudioAlbumPtr>
QLAudioDataManager::shieldAlbumForArrayInPage(const QList<AudioAlbumPtr> &albums, int page) const
{
    QList<AudioAlbumPtr> usable;
    for (const AudioAlbumPtr &album : albums) {
        // Candidates are compared with those already accepted, so the first of two duplicates
        // stays and the input order is kept.
        if (!stringArrayContainsString(shieldAlbumArray(page), album->albumTitle)
            && !hasAlbuymCopyArray(*album, usable) && album->includeTrackCount > 0)
            usable.append(album);
    }
    return usable;
}

// Draws without repeats, as takeAt removes each pick: 3 out of 5 albums picks from 5, then 4, then
// 3. An exact match returns the list in its own order, and fewer albums than count give an empty
// result.
QList<AudioAlbumPtr> QLAudioDataManager::randomAlbumArrayFromSourceArrayPageLimtedCount(
    const QList<AudioAlbumPtr> &albums, int page, qsizetype count)
{
    QList<AudioAlbumPtr> drawn;
    if (albums.size() > count) {
        QList<AudioAlbumPtr> remaining = albums;
        for (qsizetype i = 0; i < count; ++i)
            drawn.append(remaining.takeAt(
                qsizetype(QRandomGenerator::global()->bounded(quint32(remaining.size())))));
    } else if (albums.size() == count) {
        drawn = albums;
    }
    // Records the drawn titles for the page, so a later shieldAlbumForArrayInPage leaves them out
    // until the page is cleared.
    addModelPropertyFromForPage(drawn, page);
    return drawn;
}

void QLAudioDataManager::addModelPropertyFromForPage(const QList<AudioAlbumPtr> &albums, int page)
{
    for (const AudioAlbumPtr &album : albums)
        m_shieldAlbumArray.at(size_t(page)).append(album->albumTitle);
}

bool QLAudioDataManager::hasAlbuymCopyArray(const AudioAlbum &album,
                                            const QList<AudioAlbumPtr> &albums)
{
    // Either match is enough: the same title under another id also counts as a copy.
    return std::ranges::any_of(albums, [&](const AudioAlbumPtr &other) {
        return other->albumId == album.albumId || other->albumTitle == album.albumTitle;
    });
}

void QLAudioDataManager::clearDateForPage(int page)
{
    m_shieldAlbumArray.at(size_t(page)).clear();
}

void QLAudioDataManager::clearAllPage()
{
    for (QStringList &titles : m_shieldAlbumArray)
        titles.clear();
}

const QStringList &QLAudioDataManager::shieldAlbumArray(int page) const
{
    return m_shieldAlbumArray.at(size_t(page));
}

void QLAudioDataManager::clearLastTrackDate()
{
    turnSleepTimerOff();
    currentAlbum.reset();
    currentTrack.reset();
    currentSecond = 0;
    // Empties the list in place, so every holder of the shared pointer sees it empty too.
    m_trackArray->clear();
    isShowPlayer = true;
    isShowPlayBar = false;
    setIsPlaying(false);
    toOpenWifi = false;
}

AudioHistory QLAudioDataManager::history() const
{
    return QLUserCacheManager::cachedAudiobookHistory();
}

void QLAudioDataManager::storeHistory(const AudioHistory &history)
{
    // One write replaces the list, so a kill at any moment leaves the old list or the new one.
    QLUserCacheManager::cacheAudiobookHistroy(history);
    emit historyChanged();
}

void QLAudioDataManager::cacheCurrentTrackNow()
{
    // After clearHistory the track that was current is not written back while it has the
    // remembered id; otherwise the next save would refill the list just cleared.
    if (!currentTrack || m_clearedTrackId == currentTrack->trackId)
        return;
    AudioHistory entries = history();
    const auto earlier = std::ranges::find_if(entries, [this](const QLAudioHistoryModelPtr &entry) {
        return entry->track()->trackId == currentTrack->trackId;
    });
    // Dropping the earlier entry before prepending keeps one per track and moves it to the front:
    // with tracks 5, 8, 9 stored and 8 current, the result is 8, 5, 9.
    if (earlier != entries.end())
        entries.erase(earlier);
    entries.prepend(std::make_shared<QLAudioHistoryModel>(
        *currentTrack, currentSecond, currentAlbum ? *currentAlbum : AudioAlbum()));
    storeHistory(entries);
}

void QLAudioDataManager::deleteHistory(qint64 trackId)
{
    AudioHistory entries = history();
    const qsizetype removed = entries.removeIf([trackId](const QLAudioHistoryModelPtr &entry) {
        return entry->track()->trackId == trackId;
    });
    // An unknown id causes neither a write nor a signal.
    if (removed > 0)
        storeHistory(entries);
}

void QLAudioDataManager::clearHistory()
{
    if (currentTrack)
        m_clearedTrackId = currentTrack->trackId;
    QLUserCacheManager::removeAudiobookHistroy();
    emit historyChanged();
}

AudioTrackPtr QLAudioDataManager::trackToPlayAlbumID(qint64 albumId) const
{
    // Entries are stored newest first, so the first match is the album's most recently saved
    // track; null means the album has none.
    for (const QLAudioHistoryModelPtr &entry : history()) {
        if (entry->album()->albumId == albumId)
            return entry->track();
    }
    return nullptr;
}

void QLAudioDataManager::cacheTrackArray(const AudioTrackList &tracks)
{
    // The list may be the shared one itself.
    const AudioTrackList copy = tracks;
    // Refills the same list object, so those sharing it see the new tracks; setTrackArray swaps
    // the object instead.
    m_trackArray->clear();
    m_trackArray->append(copy);
}

void QLAudioDataManager::setTrackArray(SharedTrackList tracks)
{
    // A null argument becomes an empty list, because other methods dereference m_trackArray
    // without a check.
    m_trackArray = tracks ? std::move(tracks) : std::make_shared<AudioTrackList>();
}

void QLAudioDataManager::startRefreshClock()
{
    m_timer.start(countdownTick);
}

void QLAudioDataManager::timeMinmus()
{
    if (m_lockTimeForVC > 0)
        setLockTimeForVC(m_lockTimeForVC - 1);
    // From 2, the first tick leaves 1 and returns; the second reaches 0 and stops the clock. If
    // something is playing then, lockTrackID and the chosen option stay as they are.
    if (m_lockTimeForVC != 0)
        return;
    m_timer.stop();
    // Run out while nothing plays: there is nothing left to stop, so the timer is simply over.
    if (!m_isPlaying && lockTrackID == sleepTimerCountdownTrackId)
        turnSleepTimerOff();
}

void QLAudioDataManager::turnSleepTimerOff()
{
    m_timer.stop();
    lockTrackID = sleepTimerOffTrackId;
    selectedTimeIndex = SleepTimerOption::Off;
    setLockTimeForVC(0);
}

void QLAudioDataManager::setCountdownTick(std::chrono::milliseconds tick)
{
    countdownTick = tick;
}

void QLAudioDataManager::setIsPlaying(bool playing)
{
    // The signal goes out on every call, even when the value is unchanged, and after the field is
    // set, so slots can read the new state.
    m_isPlaying = playing;
    emit isPlayingChanged(playing);
}

void QLAudioDataManager::setLockTimeForVC(qint64 seconds)
{
    m_lockTimeForVC = seconds;
    emit lockTimeForVCChanged(seconds);
}

void QLAudioDataManager::setPercentNumber(double fraction)
{
    m_percentNumber = fraction;
    emit percentNumberChanged(fraction);
}

void QLAudioDataManager::setCurrentSecondNunber(quint64 second)
{
    m_currentSecondNunber = second;
    emit currentSecondNunberChanged(second);
}

void QLAudioDataManager::setCacheProcess(double fraction)
{
    m_cacheProcess = fraction;
    emit cacheProcessChanged(fraction);
}

QString TimeFormatFromSeconds(qint64 seconds)
{
    const auto twoDigits = [](qint64 value) {
        return QString::number(value).rightJustified(2, '0');
    };
    // 75 gives "01:15" and 3675 gives "01:01:15"; the hours appear only from 3600 on.
    const QString minutesAndSeconds =
        twoDigits((seconds % 3600) / 60) + ':' + twoDigits(seconds % 60);
    return seconds >= 3600 ? twoDigits(seconds / 3600) + ':' + minutesAndSeconds
                           : minutesAndSeconds;
}

bool isPureNumberCharacters(const QString &text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.isDigit(); });
}

QString displayTitle(const QString &trackTitle, const QString &albumTitle)
{
    // Track "12" of album "A" becomes "A-第12集". Passing both strings to one arg call keeps a "%2"
    // inside the album title from being replaced.
    return isPureNumberCharacters(trackTitle) ? QString("%1-第%2集").arg(albumTitle, trackTitle)
                                              : trackTitle;
}

} // namespace ql
