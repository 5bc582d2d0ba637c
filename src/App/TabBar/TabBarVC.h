#pragma once

#include "Shell/Navigation/RootTabBar.h"

#include <QPointer>

#include <array>
#include <memory>

namespace ql {

class Audiobooks;
class PlayBar;
class TabStrip;

/// The root screen of a signed-in user: the bookshelf, the store and the user centre above a strip
/// of buttons. A tab's screen is loaded when it is first needed.
class TabBarVC : public RootTabBar
{
public:
    using TabScreens = std::array<std::unique_ptr<Screen>, 3>;

    /// The tab bar owns its screens. Without `audiobooks` there is never a play bar.
    TabBarVC(TabScreens screens, Audiobooks *audiobooks);
    ~TabBarVC() override;

    Tab selectedIndex() const { return m_selectedTab; }
    Screen *selectedScreen() const;
    Screen *activeScreen() override;

    void switchToIndex(Tab tab) override;
    void sequenceChildVC() override;
    void hiddeTabView(bool hidden) override;

    bool isAtBookShelf() const override;
    bool isBookShelfAtTop() const override;
    bool isInReaderVC() const override;
    void showBookReaderWithBookPendingChapterIndex(
        const std::shared_ptr<Book> &book, std::optional<qsizetype> pendingChapterIndex) override;

    void goToAudiobookZone() override;
    bool showTabbar() const override;
    void showAudioBarWithTitlePercent(const QString &title, double progress) override;
    void refreshProgressTitle(double progress, const QString &title) override;
    void changePlayButtonState(bool isPaused) override;
    void hiddePlayBar(bool hidden) override;
    void closePlayBar(bool stopsPlayback) override;
    void removePlayerBar() override;
    void playButtonClick(bool isPaused);
    void gotoPlayer();

protected:
    void viewWillAppear() override;
    void viewDidLayoutSubviews() override;

private:
    const std::array<Screen *, 3> m_screens;
    Audiobooks *const m_audiobooks;
    TabStrip *const m_tabbarView;
    QPointer<PlayBar> m_playBar;
    QString m_lastTitle;
    Tab m_selectedTab = Tab::Bookshelf;
};

} // namespace ql
