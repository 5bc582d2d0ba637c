/*
 * Checks the listening state that QLAudioDataManager keeps: the albums a page has shown, the
 * history of tracks and the sleep timer. The cases about it share the one object behind
 * defaultManager(), so init() clears it before each case, and what a case leaves behind must be
 * covered there. They build albums and tracks with the small helpers, set the manager's fields,
 * call it and read the result back from it. The history case also runs in a child process to see
 * what survives a restart. The last cases need no manager and check how times and episode titles
 * are written.
 */
#include "Audio/State/QLAudioDataManager.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QSignalSpy>

using namespace ql;
using namespace ql::test;

namespace {

// Ten tracks by default, because the page filter drops an album whose track count is 0, as album 8
// shows below.
AudioAlbumPtr album(qint64 id, const QString &title, qint64 tracks = 10)
{
    auto made = std::make_shared<AudioAlbum>();
    made->albumId = id;
    made->albumTitle = title;
    made->includeTrackCount = tracks;
    return made;
}

// By default tracks differ in their id alone, so the history cases compare ids and not titles.
AudioTrackPtr track(qint64 id, const QString &title = "第1集")
{
    auto made = std::make_shared<AudioTrack>();
    made->trackId = id;
    made->trackTitle = title;
    made->duration = 30;
    return made;
}

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// content.
QStringList titlesOf(const QList<AudioAlbumPtr> &albums)
{
    QStringList titles;
    for (const AudioAlbumPtr &entry : albums)
        titles.append(entry->albumTitle);
    return titles;
}

// Reads the ids in history order, newest first. Each entry must have a track, since the pointer is
// used without a check.
QList<qint64> trackIdsOf(const AudioHistory &history)
{
    QList<qint64> ids;
    for (const QLAudioHistoryModelPtr &entry : history)
        ids.append(entry->track()->trackId);
    return ids;
}

} // namespace

class AudioStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { signIn(); }

    void init()
    {
        // The child process must find the history its parent left. Clearing it here would leave
        // the restart case nothing to read.
        if (isChildProcess())
            return;
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.clearAllPage();
        // Besides the current track this also ends a running countdown and turns the sleep timer
        // off, so no timer reaches into the next case.
        state.clearLastTrackDate();
        state.clearHistory();
        // With a tick of 10 ms a countdown from 3 is over in some 30 ms, well within what
        // waitUntil() has to bridge.
        QLAudioDataManager::setCountdownTick(std::chrono::milliseconds(10));
    }

    void filtersShownRepeatedAndEmptyAlbums()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.addModelPropertyFromForPage({album(1, "长街灯火"), album(2, "雨巷来信")}, 0);
        // Shown titles are matched as one joined text, here 长街灯火雨巷来信. Both 灯火 and 火雨巷 occur in it,
        // so albums 3 and 4 go. Of the pairs 5/5 and 6/7 the first album stays, and 8 goes for its
        // 0 tracks, which leaves 5, 6 and 9.
        const QList<AudioAlbumPtr> usable = state.shieldAlbumForArrayInPage(
            {album(3, "灯火"),                             // a part of a shown title
             album(4, "火雨巷"),                           // across the join of two shown titles
             album(5, "北岸旧事"), album(5, "北岸旧事续"), // the same id twice
             album(6, "星港夜话"), album(7, "星港夜话"),   // the same title twice
             album(8, "白塔钟声", 0),                      // no tracks
             album(9, "云间客栈")},
            0);
        QCOMPARE(titlesOf(usable), QStringList({"北岸旧事", "星港夜话", "云间客栈"}));
        // Another tab has shown nothing.
        QCOMPARE(state.shieldAlbumForArrayInPage({album(3, "灯火")}, 1).size(), 1);
        // QString::contains() finds an empty string in any text, so the empty case needs an answer
        // of its own: no match.
        QVERIFY(!stringArrayContainsString({"abc"}, {}));
    }

    void drawsDistinctAlbumsAndRecordsThem()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        const QList<AudioAlbumPtr> three{album(1, "甲"), album(2, "乙"), album(3, "丙")};
        // The arguments are the source, the page and the number wanted. With exactly 3 albums for
        // 3 places the source comes back in its own order, which is why this can compare a fixed
        // list.
        QCOMPARE(titlesOf(state.randomAlbumArrayFromSourceArrayPageLimtedCount(three, 2, 3)),
                 QStringList({"甲", "乙", "丙"}));
        // Two albums cannot fill three places: the result is empty, not a shorter list, and page 3
        // records nothing as shown.
        QVERIFY(
            state.randomAlbumArrayFromSourceArrayPageLimtedCount(three.first(2), 3, 3).isEmpty());
        QVERIFY(state.shieldAlbumArray(3).isEmpty());

        QList<AudioAlbumPtr> ten;
        // Gives the titles 专辑a号 to 专辑j号, all different, so the set below shrinks if an album is
        // drawn twice.
        for (int i = 0; i < 10; ++i)
            ten.append(album(i + 1, QString("专辑%1号").arg(QChar(u'a' + i))));
        const QList<AudioAlbumPtr> drawn =
            state.randomAlbumArrayFromSourceArrayPageLimtedCount(ten, 4, 3);
        QCOMPARE(drawn.size(), 3);
        const QStringList titles = titlesOf(drawn);
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), 3);
        // The draw itself records its albums as shown on that page, in the order drawn. The caller
        // does not have to add them.
        QCOMPARE(state.shieldAlbumArray(4), titlesOf(drawn));
        QCOMPARE(QLAudioDataManager::dimensionOfSection(0), AlbumSortDimension::Newest);
        QCOMPARE(QLAudioDataManager::dimensionOfSection(1), AlbumSortDimension::Hottest);
        // Sections outside the known ones, negative or too large, fall back to Classic.
        QCOMPARE(QLAudioDataManager::dimensionOfSection(-1), AlbumSortDimension::Classic);
        QCOMPARE(QLAudioDataManager::dimensionOfSection(7), AlbumSortDimension::Classic);
    }

    void keepsOneEntryPerTrackNewestFirst()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        // No track is current after init(), so there is nothing to store and the history has to
        // stay empty.
        state.cacheCurrentTrackNow();
        QVERIFY(state.history().isEmpty());

        state.currentAlbum = album(10, "长街灯火");
        // Stores 101, 102 and 103 at seconds 1, 2 and 3, which makes the history 103, 102, 101.
        for (qint64 id : {101, 102, 103}) {
            state.currentTrack = track(id);
            state.currentSecond = id - 100;
            state.cacheCurrentTrackNow();
        }
        // Storing 101 again moves its entry to the head and replaces second 1 with 42. A second
        // entry for the same track would make the list four long.
        state.currentTrack = track(101);
        state.currentSecond = 42;
        state.cacheCurrentTrackNow();
        const AudioHistory history = state.history();
        QCOMPARE(trackIdsOf(history), QList<qint64>({101, 103, 102}));
        QCOMPARE(history.first()->lastTime, 42);
        // Compares the albums by value, so the entry may hold an album object of its own.
        QCOMPARE(*history.first()->album(), *state.currentAlbum);
        // Album 10 has three entries. The newest decides where listening goes on, and an album
        // without an entry gives a null track.
        QCOMPARE(state.trackToPlayAlbumID(10)->trackId, 101);
        QVERIFY(!state.trackToPlayAlbumID(11));
    }

    void deletesTheEntryOfTheTrackWhereverItMoved()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.currentAlbum = album(10, "长街灯火");
        for (qint64 id : {101, 102, 103}) {
            state.currentTrack = track(id);
            state.cacheCurrentTrackNow();
        }
        // The list as shown: 103, 102, 101. A pause then moves 101 to the head.
        const AudioHistory shown = state.history();
        state.currentTrack = track(101);
        state.cacheCurrentTrackNow();
        // Row 1 of the list as shown is 102, but the live list is now 101, 103, 102 with 103 in
        // that row. Deleting by track id hits the right entry where deleting by row would not.
        state.deleteHistory(shown.at(1)->track()->trackId);
        QCOMPARE(trackIdsOf(state.history()), QList<qint64>({101, 103}));
        // An id that is not in the history leaves the list as it is.
        state.deleteHistory(999);
        QCOMPARE(state.history().size(), 2);
    }

    void historyOutlivesARestart()
    {
        // This branch runs in the child. It has played nothing itself, so the ids it reads must
        // have been stored by the parent.
        if (isChildProcess()) {
            QCOMPARE(trackIdsOf(QLAudioDataManager::defaultManager().history()),
                     QList<qint64>({202, 201}));
            return;
        }
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.currentAlbum = album(20, "雨巷来信");
        for (qint64 id : {201, 202}) {
            state.currentTrack = track(id);
            state.cacheCurrentTrackNow();
        }
        // Starts this same case in a new process, after both tracks have been cached.
        QVERIFY(runInChildProcess("historyOutlivesARestart"));
    }

    void countsDownAndStopsAtZero()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        // The spy must be connected before the clock starts, or early ticks would be missed.
        QSignalSpy ticks(&state, &QLAudioDataManager::lockTimeForVCChanged);
        state.setIsPlaying(true);
        state.lockTrackID = sleepTimerCountdownTrackId;
        state.setLockTimeForVC(3);
        state.startRefreshClock();
        QVERIFY(waitUntil([&] { return !state.isCountingDown(); }));
        QCOMPARE(state.lockTimeForVC(), 0);
        QCOMPARE(ticks.last().first().toLongLong(), 0);
        // While playing, the service ends it at the next progress; the timer itself only counts.
        QCOMPARE(state.lockTrackID, sleepTimerCountdownTrackId);
    }

    void aCountdownOverWhilePausedTurnsTheTimerOff()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.setIsPlaying(false);
        state.lockTrackID = sleepTimerCountdownTrackId;
        state.selectedTimeIndex = SleepTimerOption::TenMinutes;
        // The paused state and the countdown track id are set before the clock starts. When 2 has
        // run down with nothing playing, the timer resets its own track id and selected option.
        state.setLockTimeForVC(2);
        state.startRefreshClock();
        QVERIFY(waitUntil([&] { return !state.isCountingDown(); }));
        QCOMPARE(state.lockTrackID, sleepTimerOffTrackId);
        QCOMPARE(state.selectedTimeIndex, SleepTimerOption::Off);
    }

    void anotherAlbumTurnsTheTimerOff()
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.lockTrackID = sleepTimerCountdownTrackId;
        state.selectedTimeIndex = SleepTimerOption::NinetyMinutes;
        // 5400 is ninety minutes in seconds. Even at 10 ms a tick it would run for about 54
        // seconds, so the countdown is still going when the album is cleared.
        state.setLockTimeForVC(5400);
        state.startRefreshClock();
        state.currentTrack = track(1);
        state.trackArray()->append(track(1));
        // Keeps the shared pointer from before the clearing, to tell an emptied list from a new
        // one.
        const SharedTrackList list = state.trackArray();
        state.clearLastTrackDate();
        QVERIFY(!state.isCountingDown());
        QCOMPARE(state.lockTimeForVC(), 0);
        QCOMPARE(state.selectedTimeIndex, SleepTimerOption::Off);
        QCOMPARE(state.lockTrackID, sleepTimerOffTrackId);
        QVERIFY(!state.currentTrack);
        QVERIFY(state.isShowPlayer);
        // The list is emptied, not replaced: the player's screen shares it.
        QCOMPARE(state.trackArray(), list);
        QVERIFY(list->isEmpty());
    }

    void writesTimesAndTitles_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // The hours appear from 3600 seconds on. 3725 is 1 hour, 2 minutes and 5 seconds, and
        // 360000 / 3600 gives 100 hours, which are neither wrapped into days nor cut to two
        // digits.
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("minute less one") << qint64(59) << "00:59";
        QTest::newRow("hour less one") << qint64(3599) << "59:59";
        QTest::newRow("hour") << qint64(3600) << "01:00:00";
        QTest::newRow("history example") << qint64(3725) << "01:02:05";
        QTest::newRow("hundred hours") << qint64(360000) << "100:00:00";
    }

    void writesTimesAndTitles()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TimeFormatFromSeconds(seconds), text);
    }

    void namesEpisodesOfDigitsByTheirAlbum()
    {
        // A title made only of digits gets the album's name and the episode form. Full-width
        // digits count as digits, and an empty title passes too, which yields 第集 with no number.
        QCOMPARE(displayTitle("12", "长街灯火"), "长街灯火-第12集");
        QCOMPARE(displayTitle("", "长街灯火"), "长街灯火-第集");
        QCOMPARE(displayTitle("１２", "长街灯火"), "长街灯火-第１２集");
        // One character that is not a digit, even a space, keeps the title unchanged.
        for (const QString title : {"12a", "a12", "1 2", "第12集"})
            QCOMPARE(displayTitle(title, "长街灯火"), title);
    }
};

// The moc include below is needed because the class with Q_OBJECT is declared in a .cpp file.
QL_TEST(AudioStateTest)
#include "AudioStateTest.moc"
