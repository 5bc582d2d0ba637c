/*
 * Drives the audiobook screens as a listener would, by taps, key commands and sheets, against a
 * local test server, and compares what they show with the shared player and state. Most tests go
 * through openPlayer(), which shows the zone, opens an album on it and waits for the player page;
 * from there they reach the play list, the timer sheet or the history. Player, state and server
 * answers outlive a single test, so init() and cleanup() put them back. Sheets and pages arrive
 * with a delay, so the tests wait for a condition before they click or compare.
 */
#include "Audio/Catalogue/OpenAlbum.h"
#include "Audio/Catalogue/QLAudioMainViewController.h"
#include "Audio/Catalogue/QLAudioMoreAlbumViewController.h"
#include "Audio/Catalogue/QLAudioTableViewController.h"
#include "Audio/History/QLAudioHistoryViewController.h"
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/PlayList/QLAudioPlayListViewController.h"
#include "Audio/Playback/QLAudioPlayerDelegate.h"
#include "Audio/Player/CoverViews.h"
#include "Audio/Player/PlayerProgress.h"
#include "Audio/Player/QLAudioPlayViewController.h"
#include "Audio/Player/QLAudioPlayerContainerController.h"
#include "Audio/Player/QLAudioTimerView.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Controls/ListView.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;

namespace {

// The first page of the newest list of every tag begins with these.
constexpr qint64 fortyOneTracks = 300001;
constexpr qint64 hundredTwentyTracks = 300003;
// The server has no tracks for it, whatever track count the test gives the album.
constexpr qint64 noTracks = 300004;
// Its third track cannot be played.
constexpr qint64 mixedAlbum = 300005;

// The track count is what the album claims, as a catalogue entry would; the tracks themselves come
// from the server and may differ. The title is made from the id, so 300001 becomes "专辑300001".
AudioAlbumPtr albumWithId(qint64 id, qint64 trackCount)
{
    auto album = std::make_shared<AudioAlbum>();
    album->albumId = id;
    album->albumTitle = QString("专辑%1").arg(id);
    album->includeTrackCount = trackCount;
    return album;
}

QLAudioDataManager &state()
{
    return QLAudioDataManager::defaultManager();
}

AudioTrackPlayer &player()
{
    return AudioTrackPlayer::sharedPlayer();
}

QList<qint64> orderOf(const AudioTrackList &tracks)
{
    QList<qint64> orders;
    for (const AudioTrackPtr &track : tracks)
        orders.append(track->orderNum);
    return orders;
}

// The order numbers of a complete, sorted album: oneTo(3) gives 1, 2, 3 and oneTo(0) an empty
// list. Comparing with it finds gaps, repeats and wrong order in one step.
QList<qint64> oneTo(qint64 count)
{
    QList<qint64> numbers;
    for (qint64 n = 1; n <= count; ++n)
        numbers.append(n);
    return numbers;
}

/// The ways to another track of the album.
enum class Road { NextButton, PlayList, MediaKeys };

} // namespace

class AudioScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        signIn();
        UserDefaults::setValue("guidePage", true);
        QLAudioPlayerDelegate::shareDelegate();
    }

    void init()
    {
        player().stopTrackPlay();
        state().clearLastTrackDate();
        state().clearHistory();
        // Each test shows its own zone, so showZone() or openPlayer() has to run before this
        // pointer is used again.
        m_zone = nullptr;
    }

    void cleanup()
    {
        player().stopTrackPlay();
        // Done here and not at the end of the tests, because cleanup() also runs after a failed
        // check has left a test early.
        m_server->answerNormally("/audio/v1/albums");
        m_server->answerNormally("/audio/v1/tracks");
    }

    void theZoneFillsOnlyTheTabOnShow()
    {
        showZone();
        for (const QString &title : QLAudioMainViewController::tabTitles())
            QVERIFY(findText(title));
        QLAudioTableViewController *first = m_zone->tabPage(0);
        QVERIFY(waitUntil([first] {
            for (int section = 0; section < QLAudioTableViewController::sectionCount; ++section) {
                if (first->albumsOfSection(section).size() != 3)
                    return false;
            }
            return true;
        }));
        QSet<QString> titles;
        for (int section = 0; section < QLAudioTableViewController::sectionCount; ++section) {
            for (const AudioAlbumPtr &album : first->albumsOfSection(section))
                titles.insert(album->albumTitle);
        }
        // Three sections of three albums with nine different titles, so no album stands in two
        // sections.
        QCOMPARE(titles.size(), 9);
        // Starts at 1 because the first tab is the one on show.
        for (int tab = 1; tab < QLAudioMainViewController::tabCount; ++tab)
            QVERIFY(!m_zone->tabPage(tab)->isLoaded());

        QVERIFY(clickText("出版"));
        // The tapped tab is the fifth, index 4. It loads its albums only now that it is shown.
        QVERIFY(waitUntil([this] { return m_zone->tabPage(4)->albumsOfSection(2).size() == 3; }));
        settle();
        QCOMPARE(m_zone->selectedTab(), 4);
    }

    void moreAlbumsComeAScreenfulAtATimeNoneTwice()
    {
        showZone();
        auto owned = std::make_unique<QLAudioMoreAlbumViewController>(
            1, QLAudioMainViewController::categoryArray().at(1), AlbumSortDimension::Hottest,
            "热门");
        // The navigation controller takes ownership below; this pointer stays usable while the
        // screen is on its stack.
        auto *more = owned.get();
        m_zone->navigationController()->push(std::move(owned));
        QCOMPARE(more->minNumber(), 7);
        QVERIFY(waitUntil([more] { return more->dateArray().size() == 7; }));
        QVERIFY(findText("热门"));
        // The second request must add the next seven albums to the first seven, which gives 14.
        more->requestDate();
        QVERIFY(waitUntil([more] { return more->dateArray().size() == 14; }));
        QSet<QString> titles;
        for (const AudioAlbumPtr &album : more->dateArray())
            titles.insert(album->albumTitle);
        // A set drops repeats, so 14 titles mean that the second page brought no album of the
        // first again.
        QCOMPARE(titles.size(), 14);
    }

    void answersWithoutAlbumsEndAfterAFewAttempts()
    {
        ToastLog toasts;
        m_server->answerWith("/audio/v1/albums", R"({"albums": []})");
        // The server's request log runs on across tests, so requests are counted from here.
        const qsizetype before = m_server->requests("/audio/v1/albums").size();
        showZone();
        QTest::qWait(1500);
        const qsizetype asked = m_server->requests("/audio/v1/albums").size() - before;
        // An upper bound, not an exact number: at most eight requests for each of the three
        // sections, 24 in all.
        QVERIFY2(asked > 0 && asked <= 3 * 8, qPrintable(QString::number(asked)));
        QTest::qWait(500);
        // Another half second without a new request shows that the attempts have really ended and
        // were not just slow.
        QCOMPARE(m_server->requests("/audio/v1/albums").size() - before, asked);
        // An empty answer is not a failure, so the listener is told nothing.
        QVERIFY(toasts.texts.isEmpty());
    }

    void failuresAreRetriedTwiceThenTold()
    {
        ToastLog toasts;
        m_server->answerWith("/audio/v1/albums", server::Response::error(500));
        const qsizetype before = m_server->requests("/audio/v1/albums").size();
        showZone();
        // One toast for each of the three sections, shown when that section gives up.
        QVERIFY(waitUntil([&] { return toasts.texts.size() == 3; }));
        QCOMPARE(toasts.texts.first(), "网络未连接，请开启网络后重试!");
        // Each section asks once and then twice more: 3 sections × 3 requests = 9.
        QCOMPARE(m_server->requests("/audio/v1/albums").size() - before, 9);
    }

    void thePlayerLoadsEveryPageOnceSortedAndPlays()
    {
        openPlayer(albumWithId(hundredTwentyTracks, 120));
        QVERIFY(waitUntil([this] { return m_player->trackArray()->size() == 120; }));
        // 120 tracks in 6 pages, which makes 20 to a page.
        QCOMPARE(m_player->pageCount(), 6);
        // Holds only if each page was added exactly once and the whole was sorted by order number.
        QCOMPARE(orderOf(*m_player->trackArray()), oneTo(120));
        // Both sides are pointers: the page and the shared state use one and the same list, not
        // two equal copies.
        QCOMPARE(state().trackArray(), m_player->trackArray());
        QVERIFY(waitUntil([] { return state().isPlaying(); }));
        QCOMPARE(player().currentTrack()->orderNum, 1);
        QVERIFY(waitUntil([this] { return m_player->cover()->isTurning(); }));

        m_player->clickPlatList();
        QLAudioPlayListViewController *list = m_player->playList();
        // The buttons cover 50 tracks each, and the last one ends at the true count: 120 tracks
        // give 101~120, not 101~150.
        QCOMPARE(QLAudioPlayListViewController::rangeTitles(list->dateArray().size()),
                 QStringList({"1~50", "51~100", "101~120"}));
        QCOMPARE(list->height(),
                 QLAudioPlayListViewController::listHeight(120, m_player->height()));
        const qint64 before = player().position();
        list->sortTrackArrayChangeOrder(TrackOrder::Descending);
        QCOMPARE(m_player->trackArray()->first()->orderNum, 120);
        // The track plays on, and the one after it is now the one before.
        QVERIFY(player().position() >= before);
        QCOMPARE(player().playList().first()->orderNum, 120);
        // Track 1 is now at the end of the reversed list, so nothing comes after it. The mark has
        // moved along with it to the last row.
        QVERIFY(!player().playNextTrack());
        QCOMPARE(list->dateArray().at(list->currentIndex())->orderNum, 1);
        list->ultimateChildButtonClick(1);
        QVERIFY(list->isAscending());
        QCOMPARE(m_player->trackArray()->first()->orderNum, 1);
    }

    void aSwitchToTheHistoryDropsTheOldAlbumsPages()
    {
        auto record = std::make_shared<QLAudioHistoryModel>();
        auto historyTrack = std::make_shared<AudioTrack>();
        // The server numbers tracks as album id × 1000 + order, so the fifth track of album 300001
        // is 300001005.
        historyTrack->trackId = fortyOneTracks * 1000 + 5;
        historyTrack->trackTitle = "第5集";
        record->trackDict = historyTrack->toDictionary();
        record->albumDict = albumWithId(fortyOneTracks, 41)->toDictionary();
        record->lastTime = 3;
        // The switch comes before the first album's pages.
        openPlayer(albumWithId(hundredTwentyTracks, 120), Settling::No);
        m_player->goPlayHistoryTrack(*record);
        QVERIFY(waitUntil([&] {
            return player().currentTrack()
                   && player().currentTrack()->trackId == historyTrack->trackId;
        }));
        // Leaves time for late pages of the first album to arrive. If they were still accepted,
        // the list would hold more than the 41 tracks of the second.
        QTest::qWait(300);
        QCOMPARE(orderOf(*m_player->trackArray()), oneTo(41));
        // It goes on from where it was left.
        QVERIFY(waitUntil([] { return player().position() >= 3000; }));
    }

    void aTrackThatTheAlbumLacksGivesWayToTheFirst()
    {
        auto record = std::make_shared<QLAudioHistoryModel>();
        auto gone = std::make_shared<AudioTrack>();
        gone->trackId = 999;
        gone->trackTitle = "已下架";
        record->trackDict = gone->toDictionary();
        record->albumDict = albumWithId(fortyOneTracks, 41)->toDictionary();
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        // Starts from the seventh track, so that ending up at the first shows the fallback at work
        // and not a player that was simply left alone.
        player().playWithTrackPlaylist(m_player->trackArray()->at(6), *m_player->trackArray());
        m_player->goPlayHistoryTrack(*record);
        // The old track stops within the call. This also makes the wait below meaningful, as it
        // can only end with a new start.
        QVERIFY(!state().isPlaying());
        QVERIFY(waitUntil([] { return state().isPlaying(); }));
        QCOMPARE(player().currentTrack()->orderNum, 1);
    }

    void anAlbumWithoutTracksSaysSo()
    {
        ToastLog toasts;
        // The album claims one track, so it is the server's empty answer that shows there is none.
        openPlayer(albumWithId(noTracks, 1));
        QVERIFY(toasts.waitFor("这张专辑还没有音频"));
        QVERIFY(!state().isPlaying());
        // A stopped player keeps its last track, so one left over from an earlier test is allowed
        // here as long as it does not play.
        QVERIFY(!player().currentTrack() || player().state() == AudioTrackPlayer::State::Stopped);
    }

    void theEndOfTheListRestartsOnlyUntilATrackStarts()
    {
        ToastLog toasts;
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        const AudioTrackList tracks = *m_player->trackArray();
        player().playWithTrackPlaylist(tracks.last(), tracks);
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        player().seekToTime(double(tracks.last()->duration) - 0.5);
        QVERIFY(toasts.waitFor("本专辑已播放完"));
        // The page remembers that the list has run out; the tap on a track below has to clear this
        // again once that track starts.
        QVERIFY(m_player->hasListEnd());
        m_player->clickPlatList();
        m_player->playList()->goPlayTrack(tracks.at(3));
        QVERIFY(waitUntil([&] { return player().currentTrack() == tracks.at(3); }));
        QVERIFY(!m_player->hasListEnd());
    }

    void theListsMarkFollowsTheTrackThatPlays()
    {
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        m_player->clickPlatList();
        QLAudioPlayListViewController *list = m_player->playList();
        // Reads the mark by the order number of the marked row, which can be compared directly
        // with the track that plays.
        const auto marked = [list] { return list->dateArray().at(list->currentIndex())->orderNum; };
        QCOMPARE(marked(), 1);

        // The track's end goes on to the next while the list is up.
        player().seekToTime(double(player().currentTrack()->duration) - 0.5);
        QVERIFY(waitUntil([] { return player().currentTrack()->orderNum == 2; }));
        QVERIFY(waitUntil([&] { return marked() == 2; }));
        // So does the next of the media keys.
        player().playNextTrack();
        QVERIFY(waitUntil([&] { return marked() == 3; }));
        // And a tap on a row in the list, once the sheet has come to rest.
        const int sheetTop = m_player->view()->height() - list->height();
        QVERIFY(waitUntil([&] { return list->y() == sheetTop; }));
        ListView *rows = list->tableView();
        // Row 5 has to be in view before its rectangle is taken for the click. Rows count from 0,
        // so it holds track 6.
        rows->scrollToRow(5);
        click(rows->viewport(), rows->rowRect(5).center());
        QVERIFY(waitUntil([] { return player().currentTrack()->orderNum == 6; }));
        QCOMPARE(marked(), 6);
    }

    void theSleepTimerSheetSetsTheTimer()
    {
        // With the track requests failing, the page opens but has no track.
        m_server->answerWith("/audio/v1/tracks", server::Response::error(500));
        openPlayer(albumWithId(fortyOneTracks, 41));
        m_player->startTimer();
        QLAudioTimerView *sheet = m_player->timerView();
        // Without a track there is nothing to stop after.
        sheet->buttonClick(int(SleepTimerOption::AfterThisTrack));
        QCOMPARE(state().lockTrackID, sleepTimerOffTrackId);
        QCOMPARE(sheet->selectedIndex(), 0);

        m_server->answerNormally("/audio/v1/tracks");
        // With the server answering again, this loads the album afresh and brings the track that
        // the timer can be tied to.
        m_player->goPlayHistoryTrack(firstTrackOf(fortyOneTracks));
        QVERIFY(waitUntil([] { return state().isPlaying(); }));
        sheet->buttonClick(int(SleepTimerOption::AfterThisTrack));
        QCOMPARE(state().lockTrackID, m_player->currentTrack()->trackId);
        QCOMPARE(state().selectedTimeIndex, SleepTimerOption::AfterThisTrack);
        sheet->buttonClick(int(SleepTimerOption::TenMinutes));
        // The countdown uses a special id in place of a track's, so choosing it also undoes the
        // mark on the track.
        QCOMPARE(state().lockTrackID, sleepTimerCountdownTrackId);
        // Ten minutes in seconds.
        QCOMPARE(state().lockTimeForVC(), 600);
        // The countdown is already running, so a second may have passed before the label is read.
        QVERIFY(findText("-10:00") || findText("-09:59"));
        sheet->buttonClick(int(SleepTimerOption::Off));
        QVERIFY(!state().isCountingDown());
        QVERIFY(findText("定时关闭"));
    }

    void aTapAboveASheetClosesIt()
    {
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitUntil([this] { return m_player->trackArray()->size() == 41; }));
        // Halfway across and 40 pixels from the top, a spot that an open sheet leaves free.
        const QPoint above(m_player->view()->width() / 2, 40);
        // A sheet counts as open once its top edge is above the bottom of the page, and as closed
        // when it is back at or below it. Waiting for the opening first matters: a sheet that had
        // not yet come up would otherwise pass for one that the tap had closed.
        const auto closesOnTapAbove = [this, &above](QWidget *sheet) {
            const int bottom = m_player->view()->height();
            if (!waitUntil([&] { return sheet->y() < bottom; }))
                return false;
            click(m_player->view(), above);
            return waitUntil([&] { return sheet->y() >= bottom; });
        };
        m_player->clickPlatList();
        QVERIFY(closesOnTapAbove(m_player->playList()));
        m_player->startTimer();
        QVERIFY(closesOnTapAbove(m_player->timerView()));
    }

    /// However the listener reaches a track that cannot play, and when they press ▶ on it, the
    /// page shows that track's own times, never those of the track heard before it.
    void aBrokenTrackShowsItsOwnTimesOnEveryRoad_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("next, next") << Road::NextButton;
        QTest::newRow("the play list") << Road::PlayList;
        QTest::newRow("the media keys") << Road::MediaKeys;
    }

    void aBrokenTrackShowsItsOwnTimesOnEveryRoad()
    {
        QFETCH(Road, road);
        openPlayer(albumWithId(mixedAlbum, 5));
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        // The third track is read by index below, so the list must have that many.
        QVERIFY(m_player->trackArray()->size() >= 3);
        // The third track's file cannot be played.
        const qint64 broken = m_player->trackArray()->at(2)->trackId;
        // Waits until the given track has been heard for a while. Only then does the page show
        // times other than zero, so that times left over from it would be noticed on the broken
        // track.
        const auto heardFor = [](qint64 order, qint64 milliseconds) {
            return waitUntil([=] {
                return player().currentTrack()->orderNum == order
                       && player().position() >= milliseconds;
            });
        };
        // Listens before the road is taken, as the error can come before the switch below is
        // through.
        ToastLog toasts;
        switch (road) {
        case Road::NextButton:
            // Two taps without a pause lead from the first track over the second to the broken
            // third.
            for (int step = 0; step < 2; ++step)
                click(buttonOf(m_player->view(), "下一集"));
            break;
        case Road::PlayList: {
            QVERIFY(heardFor(1, 2000));
            m_player->clickPlatList();
            QLAudioPlayListViewController *list = m_player->playList();
            const int sheetTop = m_player->view()->height() - list->height();
            QVERIFY(waitUntil([&] { return list->y() == sheetTop; }));
            ListView *rows = list->tableView();
            click(rows->viewport(), rows->rowRect(2).center());
            break;
        }
        case Road::MediaKeys:
            // Calls the delegate's own step to the next track, first to the second track and, once
            // that has been heard, to the broken one.
            QLAudioPlayerDelegate::shareDelegate().nextTrack();
            QVERIFY(heardFor(2, 2000));
            QLAudioPlayerDelegate::shareDelegate().nextTrack();
            break;
        }
        QVERIFY(toasts.waitFor("播放出错,重试一次吧!"));
        QCOMPARE(player().currentTrack()->trackId, broken);
        // Nothing of the broken file was heard and its length is unknown to the player, so both
        // times stand at zero.
        const QStringList start{"00:00", "-00:00"};
        QCOMPARE(timesShown(), start);
        QCOMPARE(state().currentSecond, 0);
        screenshot(QString("broken-track-") + QTest::currentDataTag());

        // ▶ tries it again, and it fails as before.
        toasts.texts.clear();
        click(buttonOf(m_player->view(), "播放"));
        QVERIFY(toasts.waitFor("播放出错,重试一次吧!"));
        QCOMPARE(timesShown(), start);
    }

    void thePlayListHasNoScrollIndicator()
    {
        openPlayer(albumWithId(hundredTwentyTracks, 120));
        QVERIFY(waitUntil([this] { return m_player->trackArray()->size() == 120; }));
        m_player->clickPlatList();
        settle();
        ListView *rows = m_player->playList()->tableView();
        // Scrolling is the moment when an indicator would appear, so the list is moved before the
        // check.
        wheel(rows, 3);
        QTest::qWait(100);
        // A scroll area keeps its scroll bars outside the viewport, in direct children of its own.
        // No such child may be visible.
        for (QWidget *child : rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != rows->viewport())
                QVERIFY2(!child->isVisible(), child->metaObject()->className());
        }
    }

    void theHistoryDeletesTheRowItShows()
    {
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitUntil([] { return player().position() > 0; }));
        const AudioTrackList tracks = *m_player->trackArray();
        // Each play and pause puts a track at the head of the history, so the screen then lists
        // the third, second and first track.
        for (int i = 0; i < 3; ++i) {
            player().playWithTrackPlaylist(tracks.at(i), tracks);
            player().pauseTrackPlay();
        }
        QLAudioHistoryViewController *history = m_container->historyVC();
        history->refreshData();
        QCOMPARE(history->dateArray().size(), 3);
        // Meanwhile a pause moves the first track to the head of the stored list.
        player().playWithTrackPlaylist(tracks.at(0), tracks);
        player().pauseTrackPlay();
        // Screen and store now differ: the screen shows tracks 3, 2, 1 and the store holds 1, 3,
        // 2. Row 1 is track 2 on the screen but track 3 in the store, so the deletion has to go by
        // the track shown and not by the row number.
        const qint64 shownSecond = history->dateArray().at(1)->track()->trackId;
        history->deleteCell(1);
        QCOMPARE(history->dateArray().size(), 2);
        for (const QLAudioHistoryModelPtr &entry : history->dateArray())
            QVERIFY(entry->track()->trackId != shownSecond);
        history->clearAll();
        QVERIFY(state().history().isEmpty());
    }

    void aCellularNetworkWarnsAndWifiGoesOn()
    {
        // The status is set before the notice is posted, so that whoever reacts to the notice
        // reads the new value.
        Reachability::setFixedStatus(NetworkStatus::Cellular);
        NotificationCenter::post(kReachabilityChangedNotification);
        openPlayer(albumWithId(fortyOneTracks, 41));
        QVERIFY(waitForText("建议WiFi环境播放,不费流量"));
        QVERIFY(clickText("设置"));
        QVERIFY(state().toOpenWifi);
        // Gives playback time to start by mistake; until Wi-Fi is there, nothing may play.
        QTest::qWait(300);
        QVERIFY(!player().currentTrack() || player().state() == AudioTrackPlayer::State::Stopped);

        Reachability::setFixedStatus(NetworkStatus::WiFi);
        NotificationCenter::post(kReachabilityChangedNotification);
        // The notice alone clears the flag, within the post, and the track then starts without
        // another tap.
        QVERIFY(!state().toOpenWifi);
        QVERIFY(waitUntil([] { return state().isPlaying(); }));
        // The fixed status holds for the whole process, so it is taken off for the tests that
        // follow.
        Reachability::setFixedStatus(std::nullopt);
    }

private:
    // No makes openPlayer() return as soon as the page exists, for a test that has to act before
    // the tracks are loaded.
    enum class Settling { Yes, No };

    // A history entry for track 1 of the album, to be played from second 0. The id follows the
    // server's numbering: album 300001 gives 300001001.
    static QLAudioHistoryModel firstTrackOf(qint64 albumId)
    {
        auto track = std::make_shared<AudioTrack>();
        track->trackId = albumId * 1000 + 1;
        return {*track, 0, *albumWithId(albumId, 41)};
    }

    void showZone()
    {
        m_zone = new QLAudioMainViewController;
        showScreen(m_zone);
    }

    /// The time heard and the time left, as the player page shows them.
    QStringList timesShown() const
    {
        QStringList texts;
        for (PlayerProgress *progress : widgetsOf<PlayerProgress>(m_player->view())) {
            for (const Label *label : widgetsOf<Label>(progress))
                texts.append(label->text());
        }
        return texts;
    }

    void openPlayer(const AudioAlbumPtr &album, Settling settling = Settling::Yes)
    {
        showZone();
        settle();
        openPlayerOnAlbum(album, *m_zone);
        // The container and its page do not have to be there right after the call, so each poll
        // looks up the container anew and ends when it has its page.
        QVERIFY(waitUntil([this] {
            m_container = m_zone->navigationController()->find<QLAudioPlayerContainerController>();
            return m_container && m_container->playerVC();
        }));
        m_player = m_container->playerVC();
        if (settling == Settling::Yes)
            settle();
    }

    std::unique_ptr<TestServer> m_server;
    // These three point to screens that the test does not own. They are set by showZone() and
    // openPlayer() and hold for the test that called them.
    QLAudioMainViewController *m_zone = nullptr;
    QLAudioPlayerContainerController *m_container = nullptr;
    QLAudioPlayViewController *m_player = nullptr;
};

QL_TEST(AudioScreensTest)
#include "AudioScreensTest.moc"
