/*
 * Builds a pager with the player as page 0 and the history as the page after it, then joins them
 * through callbacks. Leaving page 0 makes the history reload, and choosing an entry there scrolls
 * back and hands the record to the player.
 */
#include "Audio/Player/QLAudioPlayerContainerController.h"

#include "Audio/History/QLAudioHistoryViewController.h"
#include "Audio/Player/PagingView.h"
#include "Audio/Player/QLAudioPlayViewController.h"

namespace ql {

QLAudioPlayerContainerController::QLAudioPlayerContainerController()
{
    setNavigationBarHidden(true);
}

void QLAudioPlayerContainerController::viewDidLoad()
{
    // The pager comes first because both pages are parented to it, and the player goes in before
    // the history so that scrollToPage(0) means the player.
    addScrollView();
    addPlayerView();
    addHistoryView();
    QLBaseViewController::viewDidLoad();
}

void QLAudioPlayerContainerController::addScrollView()
{
    m_scrollView = new PagingView(view());
    m_scrollView->onScroll = [this](double offset) {
        // The history is read once each time it comes into view.
        if (m_lastPointX == 0 && offset > 0)
            m_historyVC->refreshData();
        // Offsets 0, 40, 90 refresh once, at 40; only a return to exactly 0 arms the next refresh.
        m_lastPointX = offset;
    };
}

void QLAudioPlayerContainerController::addPlayerView()
{
    if (!trackArray)
        trackArray = std::make_shared<AudioTrackList>();
    m_playerVC = new QLAudioPlayViewController(album, currentTrack, trackArray);
    m_playerVC->setPager(m_scrollView);
    addChildScreen(m_playerVC, m_scrollView);
    m_scrollView->addPage(m_playerVC);
}

void QLAudioPlayerContainerController::addHistoryView()
{
    m_historyVC = new QLAudioHistoryViewController;
    m_historyVC->backToPlayer = [this] { m_scrollView->scrollToPage(0); };
    m_historyVC->playHistoryTrack = [this](const QLAudioHistoryModel &record) {
        m_scrollView->scrollToPage(0);
        m_playerVC->goPlayHistoryTrack(record);
    };
    addChildScreen(m_historyVC, m_scrollView);
    m_scrollView->addPage(m_historyVC);
}

void QLAudioPlayerContainerController::viewDidLayoutSubviews()
{
    m_scrollView->setGeometry(view()->rect());
}

} // namespace ql
