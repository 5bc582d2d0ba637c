/*
 * Hands over from whatever is playing to a newly chosen album: playback is stopped and saved
 * first, the play bar goes, and only then does the shared state take the new album and the player
 * open on it.
 */
#include "Audio/Catalogue/OpenAlbum.h"

#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/Player/QLAudioPlayerContainerController.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Navigation/RootTabBar.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql {

void openPlayerOnAlbum(const AudioAlbumPtr &album, Screen &from)
{
    // Without an album or a navigation stack nothing is touched, so what plays goes on.
    if (!album || !from.navigationController())
        return;
    QLAudioDataManager &state = QLAudioDataManager::defaultManager();
    // The stop is reported at once, so the history keeps the old track under its own album.
    AudioTrackPlayer::sharedPlayer().stopTrackPlay();
    state.cacheCurrentTrackNow();
    if (state.isShowPlayBar) {
        if (RootTabBar *tabBar = QLAppDelegateHelper::sharedInstance().currentTabbarVC())
            tabBar->removePlayerBar();
    }
    state.clearLastTrackDate();
    state.currentAlbum = album;
    auto player = std::make_unique<QLAudioPlayerContainerController>();
    player->album = state.currentAlbum;
    from.navigationController()->push(std::move(player));
}

} // namespace ql
