#pragma once

#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Platform/Ui/Button.h"

#include <QPointer>

namespace ql {

class BookShelfDataSource;
class QLBookManagerView;
class Screen;

/// Sets the shelf's navigation bar for what the shelf shows: the whole shelf with the menu and
/// sign-in, a group with its title and the way back, or manage mode with finish, select all and
/// the manage bar in place of the tab strip. It reads the state from the model and reports every
/// tap to the shelf screen.
class BookShelfNavControl
{
public:
    BookShelfNavControl(Screen *presentController, BookShelfDataSource *dataSource,
                        QLBookShelfVCDelegate *delegate);
    ~BookShelfNavControl();

    void refreshNavBarItem();
    /// The manage bar's title and counters for `count` selected books.
    void refreshSelectedInfoIsLocalFile(qsizetype count, bool isLocalFile);
    /// The same for the books selected now.
    void refreshSelectedInfo();
    /// Selects every book, or nothing when all were selected.
    void setCheakAllBtnStyle();
    void changeGroupTitleNow();
    /// The manage bar shows in place of the tab strip, or the other way round.
    void changeTabbarShowStyleAllHidden(bool isNormalStyle);
    void menuBtnClose();
    bool isMenuButtonSelected() const;

    QLBookManagerView *managerView();
    /// The manage bar lies along the bottom of the shelf's `bounds`.
    void layOutManageBar(QRect bounds);
    Button *menuButton() const { return m_menuButton; }
    Button *cheakAllBtn() const { return m_cheakAllBtn; }

private:
    Button *makeIconButton(const QString &image, const QString &description, ShelfNavButton code);
    Button *makeTextButton(const QString &title, ShelfNavButton code);
    void changeTheme();

    QPointer<Screen> m_presentController;
    BookShelfDataSource *m_dataSource;
    QLBookShelfVCDelegate *m_delegate;
    QPointer<Button> m_menuButton;
    QPointer<Button> m_cheakAllBtn;
    QPointer<Button> m_titleBtn;
    QPointer<QLBookManagerView> m_managerView;
};

} // namespace ql
