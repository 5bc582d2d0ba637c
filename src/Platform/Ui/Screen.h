#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace ql {

class NavigationBar;
class NavigationController;

enum class Animated : bool { No, Yes };

/// One screen of the application: a navigation bar above a content view, with steps that tell it
/// when it is loaded, comes and goes. Whoever shows a screen owns it and deletes it when it leaves.
class Screen : public QWidget
{
public:
    enum class Presentation {
        /// Slides up and hides what was there.
        FullScreen,
        /// Fades in over what was there, which stays visible through a translucent background.
        OverCurrent,
    };

    Screen();

    /// The area below the bar; viewDidLoad() fills it.
    QWidget *view() const { return m_view; }
    void setBackgroundColor(const QColor &color);

    /// The bar shows from its first use on, unless it is hidden. A pushed screen always has one.
    NavigationBar *navigationBar();
    void setTitle(const QString &title);
    void setNavigationBarHidden(bool hidden);

    /// The nearest stack above this screen, if any.
    NavigationController *navigationController() const;
    Screen *parentScreen() const;

    /// Embeds a screen in `container`, by default view(). The caller lays it out. While it is not
    /// hidden it appears and disappears together with this one.
    void addChildScreen(Screen *child, QWidget *container = nullptr);
    void setChildScreenShown(Screen *child, bool shown);
    void removeChildScreen(Screen *child);

    /// Shows another screen over the whole window, which owns it from now on.
    void present(std::unique_ptr<Screen> screen, Animated animated = Animated::Yes);
    void setPresentation(Presentation presentation) { m_presentation = presentation; }
    Presentation presentation() const { return m_presentation; }

    /// Closes the presented screen that this one is, or is a part of.
    void dismiss(Animated animated = Animated::Yes, std::function<void()> completion = {});

    /// What the back button and Esc do: by default pop, or else dismiss. False if there is no way
    /// back.
    virtual bool goBack();

    /// The innermost screen that the user is working with; it receives the keys. A container
    /// answers for its current child.
    virtual Screen *activeScreen() { return this; }

    /// Whether the window may stay in landscape under this screen.
    virtual bool shouldAutorotate() const { return false; }

    bool isViewLoaded() const { return m_isLoaded; }
    bool isOnScreen() const;

    /// In the disappear steps: the screen is leaving for good, not just being covered.
    bool isLeaving() const;

    /// For containers, which drive the steps of the screens that they show.
    void loadViewIfNeeded();
    void beginAppearing();
    void beginDisappearing();
    void endTransition();
    void markLeaving() { m_isLeaving = true; }

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    /// view() has a new size. The first call comes right after viewDidLoad().
    virtual void viewDidLayoutSubviews() {}

    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Phase { Away, Appearing, Present, Disappearing };

    void layOutView();
    QList<QPointer<Screen>> shownChildren() const;

    QWidget *m_view;
    NavigationBar *m_navigationBar = nullptr;
    QList<QPointer<Screen>> m_children;
    Phase m_phase = Phase::Away;
    Presentation m_presentation = Presentation::FullScreen;
    QSize m_laidOutSize;
    bool m_isBarHidden = false;
    bool m_isLoaded = false;
    bool m_isReadyForLayout = false;
    bool m_isLeaving = false;
};

} // namespace ql
