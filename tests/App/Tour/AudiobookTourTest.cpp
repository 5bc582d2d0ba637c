#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Audio/Catalogue/QLAudioMainViewController.h"
#include "Audio/Catalogue/QLAudioTableViewController.h"
#include "Audio/History/QLAudioPlayerBar.h"
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/Player/CoverViews.h"
#include "Audio/Player/QLAudioPlayViewController.h"
#include "Audio/Player/QLAudioPlayerContainerController.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Foundation/Account/UserManager2.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/Button.h"
#include "Shell/Controls/ListView.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

using namespace ql;
using namespace ql::test;

namespace {

AudioTrackPlayer &player()
{
    return AudioTrackPlayer::sharedPlayer();
}

QLAudioDataManager &state()
{
    return QLAudioDataManager::defaultManager();
}

} // namespace

/// A listener's road: from the store into the zone, an album playing, and the bar over the tabs.
class AudiobookTourTest : public QObject
{
    Q_OBJECT

private slots:
    void listenFromTheStoreAndGoOnElsewhere()
    {
        Application app(Application::Start::Later);
        UserDefaults::setValue("guidePage", true);
        // A guest of an earlier day, whom no welcome gift greets.
        const UserPtr user = app.signInAsGuest();
        user->ctm = "2020-01-01 08:00:00";
        UserManager2::cacheUser(user);
        app.launch();
        app.skipLaunchScreen();
        app.tabBar()->switchToIndex(Tab::Store);
        QVERIFY(waitForPageText("编辑精选"));
        QVERIFY(clickPageText("有声书 · 听书专区"));

        auto *zone = waitFor<QLAudioMainViewController>();
        QVERIFY(zone);
        QLAudioTableViewController *tab = zone->tabPage(0);
        QVERIFY(waitUntil([tab] { return tab->albumsOfSection(2).size() == 3; }));
        screenshot("audiobook-zone");

        // The first album of the first section.
        ListView *list = tab->listView();
        click(list->viewport(), list->rowRect(1).center());
        auto *container = waitFor<QLAudioPlayerContainerController>();
        QVERIFY(container);
        QLAudioPlayViewController *page = container->playerVC();
        QVERIFY(waitUntil([] { return player().position() > 1000; }));
        QVERIFY(page->cover()->isTurning());
        QVERIFY(waitForText("00:02"));
        screenshot("audiobook-player");

        // Back to the store: the bar takes over, and follows the playing track.
        QVERIFY(clickText("返回"));
        settle();
        QVERIFY(app.tabBar()->navigationController()->topScreen() == zone);
        QVERIFY(!find<QLAudioPlayerBar>());
        zone->goBack();
        auto *bar = waitFor<QLAudioPlayerBar>();
        QVERIFY(bar);
        QVERIFY(state().isShowPlayBar);
        // A track named by its number alone is shown under its album's name.
        QCOMPARE(bar->title(),
                 displayTitle(state().currentTrack->trackTitle, state().currentAlbum->albumTitle));
        QVERIFY(waitUntil([bar] { return bar->progress() > 0; }));
        screenshot("audiobook-bar");

        click(buttonOf(bar, "暂停"));
        QCOMPARE(player().state(), AudioTrackPlayer::State::Paused);
        QVERIFY(bar->isPaused());
        click(buttonOf(bar, "播放"));
        QCOMPARE(player().state(), AudioTrackPlayer::State::Playing);

        // The bar opens the player on what plays, and comes back when it is left.
        bar->gptoPlayer();
        QVERIFY(waitFor<QLAudioPlayerContainerController>());
        QVERIFY(!find<QLAudioPlayerBar>());
        settle();
        QVERIFY(clickText("返回"));
        QVERIFY(waitFor<QLAudioPlayerBar>());

        // Its close button stops playback and keeps the track in the history.
        click(buttonOf(find<QLAudioPlayerBar>(), "关闭"));
        settle();
        QVERIFY(!find<QLAudioPlayerBar>());
        QCOMPARE(player().state(), AudioTrackPlayer::State::Stopped);
        QCOMPARE(state().history().first()->track()->trackId, state().currentTrack->trackId);
    }
};

QL_TEST(AudiobookTourTest)
#include "AudiobookTourTest.moc"
