#pragma once

#include <QWidget>

#include <memory>

namespace ql {

class Screen;
class TabBarVC;

/// The bar above the tab strip while an audiobook plays.
class PlayBar : public QWidget
{
public:
    virtual void refreshViewWithTitle(const QString &title) = 0;
    virtual void setProgress(double progress) = 0;
    virtual void setPaused(bool isPaused) = 0;
};

/// What the tab bar needs of the audiobooks.
class Audiobooks
{
public:
    virtual ~Audiobooks() = default;

    /// The bar reports to the tab bar's playButtonClick(), closePlayBar() and gotoPlayer().
    virtual PlayBar *makePlayBar(TabBarVC &tabBar) = 0;

    /// The player screen for the current track, as opened from the bar.
    virtual std::unique_ptr<Screen> makePlayer() = 0;

    virtual void setPaused(bool isPaused) = 0;

    /// The bar has gone, for good or in favour of the player.
    virtual void playBarClosed(bool stopsPlayback) = 0;
};

} // namespace ql
