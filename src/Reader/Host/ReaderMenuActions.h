#pragma once

#include "Reader/Menu/QLReaderMenuVCDelegate.h"

#include <QPointer>

namespace ql {

class BookReaderVC;
class QLReaderMenuVC;

/// The reading screen's menu: shows and hides it, answers its questions from the model controller,
/// and carries out its commands and those of its sub-menus and pop-up.
class ReaderMenuActions final : public QLReaderMenuVCDelegate
{
public:
    explicit ReaderMenuActions(BookReaderVC &screen);

    /// The first menu comes at once, with a tip that rings its read-aloud button.
    void showMenu();
    /// Takes the read-aloud tip away too.
    void hideMenu();
    /// From the start of showing to the start of hiding.
    bool isMenuShowing() const;
    /// Also while it slides away.
    bool isMenuVisible() const;
    void reloadMenu();
    /// The next book gets a menu of its own kind.
    void dropMenu();

    QLReaderMenuVC *menuVC() const { return m_menuVC; }

    bool rcCanMenuRespond() const override;
    ReaderMenuType readerMenuTypeOfReaderMenuVC() const override;
    ReaderNavType readerNavMenuTypeOfReaderMenuVC() const override;
    bool hasBookMarkAtCurPage() const override;
    ReadingProgress readingProgress() const override;

    void readerMenuVCDidSelectObject(const ReaderMenuCommand &command) override;
    void popupMenuVCDidSelectBtnItemType(ReaderPopupItem item) override;
    void readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &change) override;
    void readerSubMenuFontVCDidSelectMoreFont() override;
    void menuThemeVCDidSelectTheme(const Theme &theme) override;
    void menuThemeVCChangeBrightnessTo(double brightness) override;

private:
    QLBaseReaderController &reader() const;

    void carryOut(MenuCommand::Exit);
    void carryOut(MenuCommand::Contents);
    void carryOut(MenuCommand::Search);
    void carryOut(MenuCommand::Subscribe);
    void carryOut(MenuCommand::MoreSettings);
    void carryOut(MenuCommand::HomePage);
    void carryOut(MenuCommand::PreviousPage);
    void carryOut(MenuCommand::NextPage);
    void carryOut(MenuCommand::GoToChapter command);
    void carryOut(MenuCommand::GoToPercent command);
    void carryOut(MenuCommand::SwitchScript);
    void carryOut(MenuCommand::ReadAloud);
    void carryOut(MenuCommand::BookMark);

    /// Contents, bookmarks and notes.
    void showBookLabelMarkCategoryVC();
    /// Only the online reader's menu offers the command.
    void handleSubscribeAction();
    void showMoreSettingVC();
    /// The menu follows the jump once it has ended.
    QLBaseReaderController::Completion reloadWhenDone();

    BookReaderVC &m_screen;
    QLReaderMenuVC *m_menuVC = nullptr;
    /// Points at the menu's read-aloud button, so it goes with the menu.
    QPointer<QWidget> m_speechTip;
};

} // namespace ql
