/*
 * Joins the tab bar to the audio modules, so that the tab bar deals only with the PlayBar and
 * Audiobooks interfaces. Actions on the bar go to the tab bar, which reaches playback through
 * Audiobooks. The state behind both lives in the shared data manager and track player, not in
 * these classes.
 */
#include "App/Wiring/Audiobooks.h"

#include "App/TabBar/Audiobooks.h"
#include "App/TabBar/TabBarVC.h"
#include "Audio/History/QLAudioPlayerBar.h"
#include "Audio/Kit/AudioRequestManager.h"
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/Playback/QLAudioPlayerDelegate.h"
#include "Audio/Player/QLAudioPlayerContainerController.h"
#include "Audio/State/QLAudioDataManager.h"

#include <QVBoxLayout>

namespace ql::Wiring {

namespace {

/// The audiobooks' bar in the form that the tab bar places.
class AudioPlayBar : public PlayBar
{
public:
    explicit AudioPlayBar(TabBarVC &tabBar)
        : m_bar(new QLAudioPlayerBar(this))
    {
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_bar);
        // The handlers hold the tab bar by reference, so it must outlive this bar.
        m_bar->playButtonClick = [&tabBar](bool isPaused) { tabBar.playButtonClick(isPaused); };
        m_bar->closePlayBar = [&tabBar](bool stops) { tabBar.closePlayBar(stops); };
        m_bar->gotoPlayer = [&tabBar] { tabBar.gotoPlayer(); };
    }

    void refreshViewWithTitle(const QString &title) override { m_bar->refreshViewWithTitle(title); }
    void setProgress(double progress) override { m_bar->setProgress(progress); }
    void setPaused(bool isPaused) override { m_bar->setPaused(isPaused); }

private:
    QLAudioPlayerBar *m_bar;
};

class AudiobookPlayer : public Audiobooks
{
public:
    // The bar is made without a parent, so the caller has to take it over.
    PlayBar *makePlayBar(TabBarVC &tabBar) override { return new AudioPlayBar(tabBar); }

    std::unique_ptr<Screen> makePlayer() override
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        auto player = std::make_unique<QLAudioPlayerContainerController>();
        player->album = state.currentAlbum;
        player->currentTrack = state.currentTrack;
        player->trackArray = state.trackArray();
        // Raised only when nothing is playing; otherwise the flag keeps its value.
        if (!state.isPlaying())
            state.fromBar = true;
        return player;
    }

    void setPaused(bool isPaused) override
    {
        AudioTrackPlayer &player = AudioTrackPlayer::sharedPlayer();
        isPaused ? player.pauseTrackPlay() : player.resumeTrackPlay();
    }

    void playBarClosed(bool stopsPlayback) override
    {
        QLAudioDataManager &state = QLAudioDataManager::defaultManager();
        state.isShowPlayBar = false;
        // Closing with stopsPlayback false sets isShowPlayer to true and returns below, leaving
        // the track playing.
        state.isShowPlayer = !stopsPlayback;
        if (!stopsPlayback)
            return;
        // Cached before the stop, so nothing that stopping changes can reach the record.
        state.cacheCurrentTrackNow();
        AudioTrackPlayer::sharedPlayer().stopTrackPlay();
    }
};

} // namespace

Audiobooks &audiobookBar()
{
    // Built at the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static AudiobookPlayer audiobooks;
    return audiobooks;
}

void startAudiobooks()
{
    QLAudioPlayerDelegate::shareDelegate();
}

void endAudiobooks()
{
    QLAudioDataManager::defaultManager().cacheCurrentTrackNow();
    AudioRequestManager::sharedInstance().closeRequestManager();
}

} // namespace ql::Wiring
