/*
 * Plays real sound files from a local test server through the shared player and checks what the
 * player, the shared playback state, the history and the posted notices say afterwards. Tracks are
 * fetched from the server, entered in the shared state and handed to the player; the tests then
 * seek, pause, cut the network, press media keys or let a sleep timer run out. Player and state
 * are process-wide, so init() stops and clears them before each test. Seeks and durations are in
 * seconds, positions in milliseconds. Where a result must be there when a call returns, it is
 * checked without waiting.
 */
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/Playback/AudioNotifications.h"
#include "Audio/Playback/QLAudioPlayerDelegate.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Audio/State/QLAudioNetWorkManager.h"
#include "Platform/Core/Home.h"
#include "Platform/Services/AudioSession.h"
#include "Platform/Services/RemoteControl.h"
#include "ServerSupport/TestServer.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

namespace {

// Albums of the service's first page of "都市生活".
constexpr qint64 fortyOneTracks = 300001;
// The tests rely on its order: the second track lasts more than 70 seconds and the third cannot be
// played.
constexpr qint64 mixedAlbum = 300005;

/// Counts the service's notices.
class Notices : public QObject
{
public:
    // Counting begins at construction, so where a test creates this object decides whether the
    // start of its first track is counted.
    Notices()
    {
        for (NotificationName name :
             {kAudioTrackWillPlayNotification, kAudioTrackDidPauseNotification,
              kAudioTrackDidStopNotification, kAudioTrackDidEndNotification,
              kAudioPlaylistDidEndNotification, kAudioTrackErrorNotification})
            NotificationCenter::observe(name, this, [this, name] { seen.append(name); });
    }
    qsizetype count(NotificationName name) const { return seen.count(name); }
    QList<QLatin1String> seen;
};

// Fetches the first page of the album's tracks and blocks until it is there. A timeout gives an
// empty list, and so does an answer without tracks; the error itself is not passed on. The default
// of 50 is enough to get the album of 41 in one page.
AudioTrackList tracksOf(qint64 albumId, qint64 count = 50)
{
    AudioTrackList tracks;
    bool done = false;
    QLAudioNetWorkManager::defaultManager().requestAlbumDateWithIdPageCountCompletionBlock(
        albumId, 1, count, nullptr, [&](const AudioTrackList &page, const NetworkError &) {
            tracks = page;
            done = true;
        });
    if (!waitUntil([&] { return done; }))
        return {};
    // Tests pick tracks by index, so at(0) has to be the lowest orderNum whatever order the server
    // sends. The projection reads orderNum through the shared pointer.
    std::ranges::sort(tracks, {}, &AudioTrack::orderNum);
    return tracks;
}

/// Whether a plain request of the address is answered, as once the server is back.
bool answers(const QString &address)
{
    // The reply belongs to the manager and is deleted with it on return. A HEAD request is enough,
    // as only the success of the answer counts.
    QNetworkAccessManager network;
    QNetworkReply *reply = network.head(QNetworkRequest(QUrl(address)));
    return waitUntil([reply] { return reply->isFinished(); })
           && reply->error() == QNetworkReply::NoError;
}

AudioAlbumPtr albumWithId(qint64 id)
{
    auto album = std::make_shared<AudioAlbum>();
    album->albumId = id;
    album->albumTitle = "测试专辑";
    return album;
}

AudioTrackPlayer &player()
{
    return AudioTrackPlayer::sharedPlayer();
}

QLAudioDataManager &state()
{
    return QLAudioDataManager::defaultManager();
}

/// Starts the track and waits until sound comes.
bool startPlaying(const AudioTrackPtr &track, const AudioTrackList &list)
{
    // The shared state is filled before the player starts, so that whatever reacts to the player's
    // notices during the play call already finds the right track and list there. A position above
    // 0 shows that sound is really running, which the Playing state alone would not.
    state().currentTrack = track;
    state().cacheTrackArray(list);
    player().playWithTrackPlaylist(track, list);
    return waitUntil([] { return player().position() > 0; });
}

} // namespace

class AudioPlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        signIn();
        // Called for its effect: the first use creates the delegate, which the tests later expect
        // to find as the owner of the media keys.
        QLAudioPlayerDelegate::shareDelegate();
    }

    void init()
    {
        // Stopping comes before clearing, because the stop of a playing track can itself write to
        // the history.
        player().stopTrackPlay();
        state().clearLastTrackDate();
        state().clearHistory();
        // The default for most tests; those that play the mixed album set their own before they
        // start a track.
        state().currentAlbum = albumWithId(fortyOneTracks);
    }

    void cleanupTestCase() { player().stopTrackPlay(); }

    void readsTheNetworkOnceAtStart()
    {
        // Loopback only counts as Wi-Fi.
        QCOMPARE(state().netStatus, NetworkStatus::WiFi);
    }

    void goesOnToTheNextTrackAndReportsPausesAtOnce()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QCOMPARE(tracks.size(), 41);
        Notices notices;
        QVERIFY(startPlaying(tracks.at(0), tracks));
        QVERIFY(state().isPlaying());
        // With the whole file loaded, the seek below does not depend on the server.
        QVERIFY(waitUntil([] { return state().cacheProcess() == 1; }));
        // Half a second before the end, so that the track ends by itself without being heard in
        // full. A track of 30 seconds would be sought to 29.5.
        player().seekToTime(double(tracks.at(0)->duration) - 0.5);
        QVERIFY(waitUntil([&] { return player().currentTrack() == tracks.at(1); }));
        QCOMPARE(notices.count(kAudioTrackDidEndNotification), 1);
        QCOMPARE(state().currentTrack, tracks.at(1));
        // The second track has to sound before the pause, so that the pause meets a track in play
        // and not one still loading.
        QVERIFY(waitUntil([] { return player().position() > 0; }));

        // The stop of the first track and the pause are both in the history when the call returns.
        player().pauseTrackPlay();
        QCOMPARE(notices.count(kAudioTrackDidPauseNotification), 1);
        QVERIFY(!state().isPlaying());
        // The newest entry comes first: the track just paused, then the one that ended before it.
        QCOMPARE(state().history().first()->track()->trackId, tracks.at(1)->trackId);
        QCOMPARE(state().history().at(1)->track()->trackId, tracks.at(0)->trackId);

        // Every resume is announced.
        const qsizetype willPlays = notices.count(kAudioTrackWillPlayNotification);
        player().resumeTrackPlay();
        QCOMPARE(notices.count(kAudioTrackWillPlayNotification), willPlays + 1);
        QVERIFY(state().isPlaying());
    }

    void theLastTrackEndsTheList()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        Notices notices;
        QVERIFY(startPlaying(tracks.last(), tracks));
        player().seekToTime(double(tracks.last()->duration) - 0.5);
        QVERIFY(waitUntil([&] { return notices.count(kAudioPlaylistDidEndNotification) == 1; }));
        QCOMPARE(notices.count(kAudioTrackDidEndNotification), 1);
        QVERIFY(!state().isPlaying());
        QCOMPARE(player().state(), AudioTrackPlayer::State::Stopped);
        // With no track after the last one, the call reports false instead of going round to the
        // first.
        QVERIFY(!player().playNextTrack());
    }

    void aBrokenFileIsOneErrorAndAStop()
    {
        state().currentAlbum = albumWithId(mixedAlbum);
        const AudioTrackList tracks = tracksOf(mixedAlbum);
        QCOMPARE(tracks.at(0)->trackTitle, "12");
        // Other tests need this length: they seek to 20 or 40 seconds and expect the track to play
        // on from there.
        QVERIFY(tracks.at(1)->duration > 70);
        Notices notices;
        // startPlaying() is no use here, as it waits for a position above 0 that a broken file
        // does not reach.
        state().currentTrack = tracks.at(2);
        player().playWithTrackPlaylist(tracks.at(2), tracks);
        QVERIFY(waitUntil([&] { return notices.count(kAudioTrackErrorNotification) > 0; }));
        // The wait above ends at the first error. This second gives a repeated error or a skip to
        // the next track time to show itself before the exact count is checked.
        QTest::qWait(1000);
        QCOMPARE(notices.count(kAudioTrackErrorNotification), 1);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Stopped);
        QVERIFY(!state().isPlaying());
    }

    void aTrackCutOffByTheNetworkPlaysOnFromWhereItStopped()
    {
        state().currentAlbum = albumWithId(mixedAlbum);
        const AudioTrackList tracks = tracksOf(mixedAlbum);
        const AudioTrackPtr longTrack = tracks.at(1);
        Notices notices;
        QVERIFY(startPlaying(longTrack, tracks));
        // Position is in milliseconds: the track has been playing for one and a half seconds when
        // the server goes.
        QVERIFY(waitUntil([] { return player().position() > 1500; }));
        m_server->stop();
        // A seek asks the server for the rest of the file, which does not come.
        player().seekToTime(40);
        QVERIFY(waitUntil([&] { return notices.count(kAudioTrackErrorNotification) == 1; }));
        // The error leaves the track in place, which is what lets resumeTrackPlay() pick it up
        // again below.
        QCOMPARE(player().currentTrack(), longTrack);

        m_server->start();
        // Resuming before the server answers again would only bring the next error, so the file's
        // own address is tried first.
        QVERIFY(answers(longTrack->playUrl));
        player().resumeTrackPlay();
        // The place asked for when the stream broke.
        QVERIFY(waitUntil([] { return player().position() >= 40'000; }));
        QCOMPARE(player().currentTrack(), longTrack);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);
    }

    void aKillKeepsThePlayingTracksPlace()
    {
        // Runs the slot playUntilKilled in a child process on the same home directory and kills it
        // once it has reported its first step. The child gets no chance to save on the way out, so
        // the history read afterwards holds what was written during play.
        QVERIFY(killChildProcessAfter("playUntilKilled", Home::path(), 1, 0us));
        const AudioHistory history = state().history();
        QVERIFY(!history.isEmpty());
        QCOMPARE(history.first()->track()->trackId, tracksOf(mixedAlbum).at(1)->trackId);
        // lastTime is in seconds. The child had reached second 21 when it was killed, so a place
        // saved before its seek to 20 would fail here.
        QVERIFY2(history.first()->lastTime >= 20,
                 qPrintable(QString::number(history.first()->lastTime)));
    }

    void playUntilKilled()
    {
        // The test runner also calls this slot in the ordinary run, where it must not play and
        // wait to be killed.
        QL_ONLY_IN_CHILD_PROCESS();
        state().currentAlbum = albumWithId(mixedAlbum);
        const AudioTrackList tracks = tracksOf(mixedAlbum);
        QVERIFY(startPlaying(tracks.at(1), tracks));
        QVERIFY(waitUntil([] { return state().cacheProcess() == 1; }));
        // Twenty seconds on: more than the longest stretch that may go unsaved.
        player().seekToTime(20);
        // One second past the place sought, so the track has truly played on from there and not
        // just jumped.
        QVERIFY(waitUntil([] { return state().currentSecond >= 21; }));
        reportStep();
        // Keeps the process alive and playing until the parent kills it.
        QTest::qWait(patienceMs);
    }

    void aClearedHistoryTakesOnlyATrackThatPlaysOn()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        player().pauseTrackPlay();
        QCOMPARE(state().history().size(), 1);

        // 清空, then a quit or another album saves the current track as they do.
        state().clearHistory();
        // The track is still the current one, but it has not played since the history was cleared,
        // so neither this save nor the stop may bring it back.
        state().cacheCurrentTrackNow();
        player().stopTrackPlay();
        QVERIFY(state().history().isEmpty());

        // Resuming works even after a stop, as the player still knows its track. Once it has
        // played for over a second, a save counts again.
        player().resumeTrackPlay();
        QVERIFY(waitUntil([] { return player().position() > 1000; }));
        state().cacheCurrentTrackNow();
        QCOMPARE(state().history().size(), 1);
        QCOMPARE(state().history().first()->track()->trackId, tracks.at(0)->trackId);
    }

    void opensOnlyTheServicesOwnAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("a file") << "file:///etc/hostname";
        // Also a loopback address, so being local is not enough to be accepted.
        QTest::newRow("another host") << "http://127.0.0.9:1/audio/v1/sound/1.wav";
        QTest::newRow("another scheme") << "ftp://127.0.0.1/sound.wav";
        QTest::newRow("no address") << "";
    }

    void opensOnlyTheServicesOwnAddresses()
    {
        QFETCH(QString, address);
        auto track = std::make_shared<AudioTrack>();
        track->trackId = 7;
        track->playUrl = address;
        Notices notices;
        // The refusal happens inside the call: the error is counted and the player stopped with no
        // wait in between, and no will-play notice goes out first.
        player().playWithTrackPlaylist(track, {track});
        QCOMPARE(notices.count(kAudioTrackErrorNotification), 1);
        QCOMPARE(notices.count(kAudioTrackWillPlayNotification), 0);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Stopped);
        // The counterpart to the refused rows: an address on the server itself is accepted, so the
        // check does not simply turn everything down.
        QVERIFY(AudioTrackPlayer::isAllowedAddress(QUrl(m_server->url("/audio/v1/sound/1.wav"))));
    }

    void theMediaKeysPlayPauseAndSkip()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        RemoteControl &keys = RemoteControl::shared();
        QCOMPARE(keys.owner(), &QLAudioPlayerDelegate::shareDelegate());
        QCOMPARE(keys.title(), tracks.at(0)->trackTitle);
        QVERIFY(keys.nowPlaying().canGoNext);
        // The first track of the list has nothing before it.
        QVERIFY(!keys.nowPlaying().canGoPrevious);

        // One command serves both ways: it pauses a playing track and, sent again, resumes it.
        keys.receive(RemoteCommand::PlayPause);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        QVERIFY(!keys.isPlaying());
        keys.receive(RemoteCommand::PlayPause);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);
        // Kept before the skip, to be compared with the id of the next track.
        const QString firstId = RemoteControl::itemPathOf(keys.nowPlaying());
        keys.receive(RemoteCommand::Next);
        QCOMPARE(player().currentTrack(), tracks.at(1));
        QCOMPARE(keys.title(), tracks.at(1)->trackTitle);
        // The desktop tells the tracks apart.
        QVERIFY2(RemoteControl::itemPathOf(keys.nowPlaying()) != firstId, qPrintable(firstId));
        keys.receive(RemoteCommand::Previous);
        QCOMPARE(player().currentTrack(), tracks.at(0));
        keys.receive(RemoteCommand::Pause);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        keys.receive(RemoteCommand::Play);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);
    }

    // The keys and the sound are handed over separately: listen() and stopListening() move the
    // keys, while beginInterruption() and endInterruption() pause the player and decide whether it
    // goes on.
    void readAloudTakesTheKeysAndTheSoundAndGivesThemBack()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        RemoteControl &keys = RemoteControl::shared();
        QObject readAloud;
        QList<RemoteCommand> heard;
        keys.listen(&readAloud, "朗读", [&](RemoteCommand command) { heard.append(command); });
        AudioSession::beginInterruption();
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        QCOMPARE(state().history().first()->track()->trackId, tracks.at(0)->trackId);
        // The command reaches the new listener alone. Had the delegate heard it too, the paused
        // player would have started again.
        keys.receive(RemoteCommand::PlayPause);
        QCOMPARE(heard, QList<RemoteCommand>({RemoteCommand::PlayPause}));
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);

        keys.stopListening(&readAloud);
        // Without leave to resume the player stays paused, though the keys are back with the
        // delegate and the next PlayPause works on the audiobook again.
        AudioSession::endInterruption(AudioInterruptionOption::None);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        QCOMPARE(keys.owner(), &QLAudioPlayerDelegate::shareDelegate());
        QCOMPARE(keys.title(), tracks.at(0)->trackTitle);
        keys.receive(RemoteCommand::PlayPause);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);

        // An end that lets the audiobook go on resumes it.
        AudioSession::beginInterruption();
        AudioSession::endInterruption(AudioInterruptionOption::ShouldResume);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);
        // Nothing to resume when nothing played.
        player().pauseTrackPlay();
        AudioSession::beginInterruption();
        AudioSession::endInterruption(AudioInterruptionOption::ShouldResume);
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
    }

    void theDeviceGoingAwayPauses()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        AudioSession::reportOutputDeviceGone("speakers");
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
    }

    void theSleepTimerStopsAfterTheMarkedTrack()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        // Marking a track takes both values, its id and the matching option; the timer sets both
        // back to off when it strikes.
        state().lockTrackID = tracks.at(0)->trackId;
        state().selectedTimeIndex = SleepTimerOption::AfterThisTrack;
        // Created after the first track has started, so the expected count of 0 refers to the
        // second track alone.
        Notices notices;
        player().seekToTime(double(tracks.at(0)->duration) - 0.5);
        QVERIFY(waitUntil([&] { return player().currentTrack() == tracks.at(1); }));
        // The pause inside the next track's will-play holds, and says nothing of playing.
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        QCOMPARE(notices.count(kAudioTrackWillPlayNotification), 0);
        QCOMPARE(state().lockTrackID, sleepTimerOffTrackId);
        QCOMPARE(state().selectedTimeIndex, SleepTimerOption::Off);
        // Half a second later the position is still 0, so no sound of the next track slips out
        // after the pause.
        QTest::qWait(500);
        QCOMPARE(player().position(), 0);
    }

    void theSleepTimerStopsWhenItsTimeIsUp()
    {
        const AudioTrackList tracks = tracksOf(fortyOneTracks);
        QVERIFY(startPlaying(tracks.at(0), tracks));
        state().lockTrackID = sleepTimerCountdownTrackId;
        state().selectedTimeIndex = SleepTimerOption::TenMinutes;
        // With no seconds left the countdown is over at once, so the test need not sit through the
        // ten minutes of the chosen option.
        state().setLockTimeForVC(0);
        QVERIFY(waitUntil([] { return player().state() == AudioTrackPlayer::State::Paused; }));
        QCOMPARE(state().lockTrackID, sleepTimerOffTrackId);
        QCOMPARE(state().selectedTimeIndex, SleepTimerOption::Off);
    }

private:
    std::unique_ptr<TestServer> m_server;
};

QL_TEST(AudioPlaybackTest)
#include "AudioPlaybackTest.moc"
