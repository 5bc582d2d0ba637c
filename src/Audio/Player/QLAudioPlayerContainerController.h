#pragma once

#include "Audio/Kit/AudioRecords.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class PagingView;
class QLAudioHistoryViewController;
class QLAudioPlayViewController;

/// The player screen: the player and, a swipe to the right, the play history, whose chosen entry
/// plays on the player. Swipes page between them; only the back button leaves.
class QLAudioPlayerContainerController : public QLBaseViewController
{
public:
    QLAudioPlayerContainerController();

    /// Set before the push.
    AudioAlbumPtr album;
    AudioTrackPtr currentTrack;
    SharedTrackList trackArray;

    PagingView *scrollView() const { return m_scrollView; }
    QLAudioPlayViewController *playerVC() const { return m_playerVC; }
    QLAudioHistoryViewController *historyVC() const { return m_historyVC; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void addScrollView();
    void addPlayerView();
    void addHistoryView();

    PagingView *m_scrollView = nullptr;
    QLAudioPlayViewController *m_playerVC = nullptr;
    QLAudioHistoryViewController *m_historyVC = nullptr;
    double m_lastPointX = 0;
};

} // namespace ql
