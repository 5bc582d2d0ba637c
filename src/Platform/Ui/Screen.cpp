/*
 * Takes a screen and its children through the phases of coming and going, and lays out its bar and
 * view. Whoever shows the screen calls beginAppearing() or beginDisappearing(), and
 * endTransition() once the movement is over; each runs the screen's own hook first and then goes
 * down to the shown children. The view loads at the first appearance. Requests such as goBack()
 * and dismiss() travel the other way, up through the parent screens.
 */
#include "Platform/Ui/Screen.h"

#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/FocusHandOver.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"

#include <utility>

namespace ql {

Screen::Screen()
    : m_view(new QWidget(this))
{
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundColor(Look::surface);
    resize(AppWindow::screenSize());
}

void Screen::setBackgroundColor(const QColor &color)
{
    Look::setBackground(this, color);
}

NavigationBar *Screen::navigationBar()
{
    if (!m_navigationBar) {
        m_navigationBar = new NavigationBar(this);
        // This also shows the bar: Qt leaves a child hidden that is created after its parent was
        // shown.
        layOutView();
    }
    return m_navigationBar;
}

void Screen::setTitle(const QString &title)
{
    navigationBar()->setTitle(title);
}

void Screen::setNavigationBarHidden(bool hidden)
{
    m_isBarHidden = hidden;
    layOutView();
}

NavigationController *Screen::navigationController() const
{
    for (Screen *screen = parentScreen(); screen; screen = screen->parentScreen()) {
        if (auto *stack = dynamic_cast<NavigationController *>(screen))
            return stack;
    }
    return nullptr;
}

Screen *Screen::parentScreen() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *screen = dynamic_cast<Screen *>(widget))
            return screen;
    }
    return nullptr;
}

void Screen::addChildScreen(Screen *child, QWidget *container)
{
    child->setParent(container ? container : m_view);
    m_children.removeAll(nullptr);
    m_children.append(child);
    setChildScreenShown(child, true);
}

void Screen::setChildScreenShown(Screen *child, bool shown)
{
    // Appearing comes before setVisible(), so that the child's view is loaded and laid out by the
    // time it shows.
    if (shown && isOnScreen())
        child->beginAppearing();
    else if (!shown)
        child->beginDisappearing();
    if (!shown)
        handFocusOver(child, this);
    child->setVisible(shown);
    // While this screen is still appearing, the child stays in that phase too, and this screen's
    // endTransition() completes both.
    if (!shown || m_phase == Phase::Present)
        child->endTransition();
}

void Screen::removeChildScreen(Screen *child)
{
    child->markLeaving();
    setChildScreenShown(child, false);
    m_children.removeAll(child);
    child->deleteLater();
}

void Screen::present(std::unique_ptr<Screen> screen, Animated animated)
{
    AppWindow::shared().present(std::move(screen), animated);
}

void Screen::dismiss(Animated animated, std::function<void()> completion)
{
    if (Screen *parent = parentScreen())
        parent->dismiss(animated, std::move(completion));
    else
        AppWindow::shared().dismiss(this, animated, std::move(completion));
}

bool Screen::goBack()
{
    if (Screen *parent = parentScreen())
        return parent->goBack();
    // Only the outermost screen gets here; false means that there was nothing to go back from.
    if (AppWindow::shared().presentedScreen() != this)
        return false;
    dismiss();
    return true;
}

bool Screen::isOnScreen() const
{
    return m_phase == Phase::Appearing || m_phase == Phase::Present;
}

bool Screen::isLeaving() const
{
    const Screen *parent = parentScreen();
    return m_isLeaving || (parent && parent->isLeaving());
}

void Screen::loadViewIfNeeded()
{
    // The flag is set before the work, so a call from within viewDidLoad() does not load twice.
    if (std::exchange(m_isLoaded, true))
        return;
    layOutView();
    viewDidLoad();
    // Until now layOutView() has set the geometry without calling viewDidLayoutSubviews(), which
    // may thus rely on what viewDidLoad() built. The call below reports the first size.
    m_isReadyForLayout = true;
    layOutView();
}

void Screen::beginAppearing()
{
    if (isOnScreen())
        return;
    loadViewIfNeeded();
    m_phase = Phase::Appearing;
    viewWillAppear();
    for (const QPointer<Screen> &child : shownChildren()) {
        // The list is a copy with guarded pointers, since a hook may add or delete children. It
        // may also send this screen away again, and then the remaining children must not appear.
        if (child && isOnScreen())
            child->beginAppearing();
    }
}

void Screen::beginDisappearing()
{
    if (!isOnScreen())
        return;
    m_phase = Phase::Disappearing;
    viewWillDisappear();
    for (const QPointer<Screen> &child : shownChildren()) {
        if (child)
            child->beginDisappearing();
    }
}

void Screen::endTransition()
{
    if (m_phase == Phase::Appearing) {
        m_phase = Phase::Present;
        viewDidAppear();
    } else if (m_phase == Phase::Disappearing) {
        m_phase = Phase::Away;
        viewDidDisappear();
    }
    for (const QPointer<Screen> &child : shownChildren()) {
        if (child)
            child->endTransition();
    }
}

void Screen::resizeEvent(QResizeEvent *)
{
    layOutView();
}

void Screen::layOutView()
{
    const bool showsBar = m_navigationBar && !m_isBarHidden;
    if (m_navigationBar) {
        m_navigationBar->setGeometry(0, 0, width(), NavigationBar::barHeight);
        m_navigationBar->setVisible(showsBar);
    }
    m_view->setGeometry(rect().adjusted(0, showsBar ? NavigationBar::barHeight : 0, 0, 0));

    // exchange() stores the new size and returns the old one, so the hook runs only when the
    // view's size has changed. On a screen 800 high, hiding the bar takes the view from 752 to 800
    // and runs it; a second call at that size does not.
    if (m_isReadyForLayout && std::exchange(m_laidOutSize, m_view->size()) != m_view->size())
        viewDidLayoutSubviews();
}

QList<QPointer<Screen>> Screen::shownChildren() const
{
    QList<QPointer<Screen>> shown = m_children;
    // isHidden() is about the child alone, so children count as shown even while this screen is
    // not yet visible.
    shown.removeIf([](const QPointer<Screen> &child) { return !child || child->isHidden(); });
    return shown;
}

} // namespace ql
