/*
 * Slides the reader's menu over the page and routes what its buttons ask for. Two numbers place
 * everything: m_reveal for the whole menu and m_panelChange for one bottom panel replacing
 * another; each animation step sets one of them and runs the layout again. Showing, hiding and
 * changing panels share a single animator, so each tests it before it starts. Commands from the
 * bar and the main panel meet in handleCommand, which picks a carryOut by type: sub-menus, sharing
 * and the pop-up are dealt with here, the rest goes to the delegate.
 */
#include "Reader/Menu/QLReaderMenuVC.h"

#include "Account/Share/ShareManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Notifications.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Gestures.h"
#include "Reader/Menu/MainMenuPanel.h"
#include "Reader/Menu/NavMenuView.h"
#include "Reader/Menu/QLReaderPopupMenuVC.h"
#include "Reader/Menu/QLReaderSubMenuFontVC.h"
#include "Reader/Menu/QLReaderSubMenuThemeVC.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <utility>

namespace ql {

namespace {

constexpr int floatingButtonSize = 44;

} // namespace

QLReaderMenuVC::QLReaderMenuVC(BookPtr sourceBook, QLReaderMenuVCDelegate &menuDelegate)
    : m_sourceBook(std::move(sourceBook))
    , m_menuDelegate(menuDelegate)
{
    setBackgroundColor(Qt::transparent);
}

void QLReaderMenuVC::viewDidLoad()
{
    setupFloatingButton();
    m_navMenuView = new NavMenuView(
        m_menuDelegate.readerNavMenuTypeOfReaderMenuVC(),
        [this](const MenuButtonCommand &command) { handleCommand(command); }, view());

    m_mainMenuView =
        new MainMenuPanel(m_sourceBook, m_menuDelegate,
                          [this](const MenuButtonCommand &command) { handleCommand(command); });
    // The main panel is the one to start with. The layout dereferences both m_panel and
    // m_mainMenuView, so they must be set before it first runs.
    m_panel = m_mainMenuView;
    addChildScreen(m_mainMenuView);

    new TapGesture(view(), [this](QPointF) { hideWithAnimatedCompletionBlock(Animated::Yes); });
    QLBaseViewController::viewDidLoad();
}

void QLReaderMenuVC::setupFloatingButton()
{
    m_floatingButton = new QLReaderSimpleBtn({}, view());
    m_floatingButton->setFixedSize(floatingButtonSize, floatingButtonSize);
    // Half the side, 22 of 44, makes the button a circle.
    m_floatingButton->setCornerRadius(floatingButtonSize / 2.0);
    m_floatingButton->setColors(Button::State::Normal,
                                {MenuLook::title, MenuLook::background, MenuLook::line});
    m_floatingButton->onClick([this] { handleFloatingMenuAction(); });
}

QWidget *QLReaderMenuVC::navButton(const MenuButtonCommand &command) const
{
    return m_navMenuView ? m_navMenuView->button(command) : nullptr;
}

void QLReaderMenuVC::viewDidLayoutSubviews()
{
    constexpr int barHeight = MenuLook::navBarHeight;
    // With m_reveal at 0 the bar lies exactly its own height above the top edge, at 0.5 half of it
    // shows, and at 1 it rests at y = 0.
    m_navMenuView->setGeometry(0, qRound(barHeight * (m_reveal - 1)), width(), barHeight);
    setOpacity(m_navMenuView, m_reveal);

    // At rest m_panelChange is 1, so the present panel follows m_reveal alone. During a change the
    // shares add up to m_reveal: with the menu fully in and m_panelChange at 0.25, the new panel
    // stands at 0.25 and the leaving one at 0.75.
    const double panelShare = m_reveal * m_panelChange;
    const double leavingShare = m_reveal * (1 - m_panelChange);
    placePanel(*m_panel, panelShare);
    if (m_leavingPanel)
        placePanel(*m_leavingPanel, leavingShare);

    // The day and night button comes and goes with the main panel.
    const double buttonShare = m_panel == m_mainMenuView          ? panelShare
                               : m_leavingPanel == m_mainMenuView ? leavingShare
                                                                  : 0;
    constexpr int inset = floatingButtonSize + Look::margin;
    // This reads where the main panel is now, so it must follow placePanel. The inset is the
    // button's side plus the margin, which leaves one margin to the right edge and one above the
    // panel.
    m_floatingButton->move(width() - inset, m_mainMenuView->y() - inset);
    m_floatingButton->setVisible(m_sourceBook->isTextBook() && buttonShare > 0);
    setOpacity(m_floatingButton, buttonShare);

    if (m_popupMenuVC)
        m_popupMenuVC->resize(size());
}

void QLReaderMenuVC::placePanel(MenuPanel &panel, double share)
{
    // The width comes first, since the height may depend on it.
    panel.resize(width(), panel.height());
    const int panelHeight = panel.panelHeight();
    // A share of 0 puts the panel's top on the bottom edge, 1 brings it in whole. In a view 800
    // high, a panel of 200 with a share of 0.5 starts at 700.
    panel.setGeometry(0, height() - qRound(panelHeight * share), width(), panelHeight);
    setOpacity(&panel, share);
}

void QLReaderMenuVC::showInContainerVCAnimatedCompletionBlock(Screen &container, Animated animated,
                                                              Animator::Done completion)
{
    // A menu that is already up is left as it is too, and the completion given with this call does
    // not run.
    if (m_animator.isRunning() || m_isShowing)
        return;
    m_isShowing = true;
    resize(container.view()->size());
    // reloadMenu writes to widgets that viewDidLoad creates, so the view has to be loaded first.
    loadViewIfNeeded();
    reloadMenu();
    // Hiding leaves the menu attached to its parent, so only the first showing adds it and later
    // ones make it visible again.
    if (parentScreen())
        container.setChildScreenShown(this, true);
    else
        container.addChildScreen(this);
    raise();

    const auto slideIn = [this](double progress) {
        m_reveal = progress;
        viewDidLayoutSubviews();
    };
    m_animator.run(menuSlideMs(animated), slideIn, std::move(completion));
}

void QLReaderMenuVC::hideWithAnimatedCompletionBlock(Animated animated, Animator::Done completion)
{
    // Ending a running slide first frees the animator, so the test below does not drop this call
    // on its account.
    if (animated == Animated::No)
        m_animator.finish();
    if (m_animator.isRunning() || !m_isShowing)
        return;
    // Cleared as the slide begins, so a second request to hide finds nothing to do.
    m_isShowing = false;
    // The pop-up is created only in order to be shown, so once it exists it has the parent that
    // its hiding relies on.
    if (m_popupMenuVC)
        m_popupMenuVC->hidePopupMenuViewCompletionBlock(Animated::No);

    const auto slideOut = [this](double progress) {
        m_reveal = 1 - progress;
        viewDidLayoutSubviews();
    };
    m_animator.run(menuSlideMs(animated), slideOut, [this, completion = std::move(completion)] {
        // The main panel becomes the present one before the old panel is removed, so m_panel never
        // points to a removed sub-menu and the next showing starts from the main panel.
        removeSubMenu(std::exchange(m_panel, m_mainMenuView));
        parentScreen()->setChildScreenShown(this, false);
        if (completion)
            completion();
    });
}

void QLReaderMenuVC::showSubMenuVCAnimatedCompletionBlock(MenuPanel *subMenu, Animated animated,
                                                          Animator::Done completion)
{
    // The sub-menu was handed over with the call, so it is deleted here when the request is
    // dropped; the caller must not use it afterwards.
    if (m_animator.isRunning()) {
        delete subMenu;
        return;
    }
    // Both panels stay in place during the change: the layout moves the old one out through
    // m_leavingPanel while the new one comes in as m_panel.
    m_leavingPanel = std::exchange(m_panel, subMenu);
    subMenu->reloadMenu();
    addChildScreen(subMenu);

    const auto change = [this](double progress) {
        m_panelChange = progress;
        viewDidLayoutSubviews();
    };
    m_animator.run(menuSlideMs(animated), change, [this, completion = std::move(completion)] {
        // The pointer is cleared before the panel goes, so a later layout cannot reach it.
        removeSubMenu(std::exchange(m_leavingPanel, nullptr));
        if (completion)
            completion();
    });
}

void QLReaderMenuVC::removeSubMenu(MenuPanel *panel)
{
    // The main panel lives as long as the menu. After leaving, it simply stays where the last step
    // put it, below the bottom edge.
    if (panel != m_mainMenuView)
        removeChildScreen(panel);
}

void QLReaderMenuVC::reloadMenu()
{
    const bool isDay = BookReaderSetting::sharedBookReaderSetting().isDayTimeMode;
    // Picture and name stand for the mode that a tap leads to, not the present one: by day the
    // button offers night.
    m_floatingButton->setImage(isDay ? "reader_floating_nightmode" : "reader_floating_daymode");
    m_floatingButton->setAccessibleName(localized(isDay ? "夜间模式" : "日间模式"));
    m_navMenuView->reload(m_menuDelegate.hasBookMarkAtCurPage());
    // Only the panel in use is refreshed, so a sub-menu shows changed settings while it is open.
    m_panel->reloadMenu();
}

void QLReaderMenuVC::handleCommand(const MenuButtonCommand &command)
{
    // std::visit calls the carryOut that fits the command's type; one without an overload of its
    // own goes to the overload for ReaderMenuCommand.
    const bool isExit = command == MenuButtonCommand{MenuCommand::Exit{}};
    if (isExit || m_menuDelegate.rcCanMenuRespond())
        std::visit([this](const auto &each) { carryOut(each); }, command);
}

void QLReaderMenuVC::carryOut(const ReaderMenuCommand &command)
{
    m_menuDelegate.readerMenuVCDidSelectObject(command);
}

void QLReaderMenuVC::carryOut(MenuCommand::FontMenu)
{
    showSubMenuVCAnimatedCompletionBlock(new QLReaderSubMenuFontVC(m_menuDelegate), Animated::Yes);
}

void QLReaderMenuVC::carryOut(MenuCommand::ThemeMenu)
{
    showSubMenuVCAnimatedCompletionBlock(new QLReaderSubMenuThemeVC(*m_sourceBook, m_menuDelegate),
                                         Animated::Yes);
}

void QLReaderMenuVC::carryOut(MenuCommand::Share)
{
    // Sharing does not wait for the slide to end, since no completion is passed.
    hideWithAnimatedCompletionBlock(Animated::Yes);
    Analytics::event("bookreader_share");
    ShareManager::sharedManager().shareBook(m_sourceBook);
}

void QLReaderMenuVC::carryOut(MenuCommand::More)
{
    // The pop-up has an animator of its own, so the menu's slide must be tested here.
    if (m_animator.isRunning())
        return;
    if (!m_popupMenuVC) {
        m_popupMenuVC = new QLReaderPopupMenuVC(m_sourceBook, [this](ReaderPopupItem item) {
            m_menuDelegate.popupMenuVCDidSelectBtnItemType(item);
        });
    }
    m_popupMenuVC->showPopupMenuViewInContainerCompletionBlock(Animated::Yes, *this);
    Analytics::event("newreader_nav_more");
}

void QLReaderMenuVC::handleFloatingMenuAction()
{
    // This tap does not come through handleCommand, so it has to ask for itself.
    if (!m_menuDelegate.rcCanMenuRespond())
        return;
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    setting.isDayTimeMode = !setting.isDayTimeMode;
    setting.save();
    // Posted after the new mode is set and saved, so whoever reads the setting on this notice
    // finds the new value.
    NotificationCenter::post(kBookReaderNightModeChangeNotification);
}

} // namespace ql
