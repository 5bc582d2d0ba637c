#pragma once

#include "Foundation/Books/Book.h"
#include "Platform/Ui/Animator.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class MenuPanel;
class NavMenuView;
class QLReaderPopupMenuVC;

/// The menu over the page: a bar at the top, one panel at the bottom, and the day and night button.
/// It opens its own sub-menus and passes every other choice on. While one of its parts slides, a
/// request to slide another is dropped, together with its completion.
class QLReaderMenuVC : public QLBaseViewController
{
public:
    QLReaderMenuVC(BookPtr sourceBook, QLReaderMenuVCDelegate &menuDelegate);

    /// The container owns the menu from the first call on, and gives it its size.
    void showInContainerVCAnimatedCompletionBlock(Screen &container, Animated animated,
                                                  Animator::Done completion = {});

    /// Without animation it is never dropped.
    void hideWithAnimatedCompletionBlock(Animated animated, Animator::Done completion = {});

    /// Takes the sub-menu over, and shows it in place of the present panel.
    void showSubMenuVCAnimatedCompletionBlock(MenuPanel *subMenu, Animated animated,
                                              Animator::Done completion = {});

    void reloadMenu();

    /// The button of the top bar for the command; null before the menu first shows, or where the
    /// book has none.
    QWidget *navButton(const MenuButtonCommand &command) const;

    /// From the start of showing to the start of hiding.
    bool isShowing() const { return m_isShowing; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupFloatingButton();
    /// While the reader cannot take commands, only leaving works.
    void handleCommand(const MenuButtonCommand &command);
    /// Passes the command on to the reading screen.
    void carryOut(const ReaderMenuCommand &command);
    void carryOut(MenuCommand::FontMenu);
    void carryOut(MenuCommand::ThemeMenu);
    void carryOut(MenuCommand::Share);
    /// Shows the pop-up, made once and kept.
    void carryOut(MenuCommand::More);
    void handleFloatingMenuAction();
    void removeSubMenu(MenuPanel *panel);
    void placePanel(MenuPanel &panel, double share);

    BookPtr m_sourceBook;
    QLReaderMenuVCDelegate &m_menuDelegate;

    NavMenuView *m_navMenuView = nullptr;
    Button *m_floatingButton = nullptr;
    MenuPanel *m_mainMenuView = nullptr;
    QLReaderPopupMenuVC *m_popupMenuVC = nullptr;

    /// The main panel or a sub-menu, and the one that it is replacing.
    MenuPanel *m_panel = nullptr;
    MenuPanel *m_leavingPanel = nullptr;

    /// How far the whole menu has come in, and how far its panel has replaced the one before.
    double m_reveal = 0;
    double m_panelChange = 1;
    bool m_isShowing = false;
    Animator m_animator;
};

} // namespace ql
