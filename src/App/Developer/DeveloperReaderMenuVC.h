#pragma once

#include "Foundation/Books/Book.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class Label;
class QLReaderMenuVC;

/// The reader's menu over a sample page and without a book, for trying its panels. The font and
/// theme choices go into the stored reader settings and show on the page at once; the commands
/// that need a book do nothing. Its exit button and Esc close the screen; a tap on the page brings
/// the menu back.
class DeveloperReaderMenuVC : public QLBaseViewController, private QLReaderMenuVCDelegate
{
public:
    DeveloperReaderMenuVC();

    QLReaderMenuVC *menu() const { return m_menu; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayoutSubviews() override;

private:
    bool rcCanMenuRespond() const override { return true; }
    ReaderMenuType readerMenuTypeOfReaderMenuVC() const override { return ReaderMenuType::Text; }
    ReaderNavType readerNavMenuTypeOfReaderMenuVC() const override { return {}; }
    bool hasBookMarkAtCurPage() const override { return false; }
    ReadingProgress readingProgress() const override { return {}; }
    void readerMenuVCDidSelectObject(const ReaderMenuCommand &command) override;
    void popupMenuVCDidSelectBtnItemType(ReaderPopupItem) override {}
    void readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &change) override;
    void readerSubMenuFontVCDidSelectMoreFont() override {}
    void menuThemeVCDidSelectTheme(const Theme &theme) override;
    void menuThemeVCChangeBrightnessTo(double brightness) override;

    void showMenu();
    /// Paints the sample page with the stored settings.
    void showSettings();

    /// Stands in for the book that the menu is made for; it is never stored.
    BookPtr m_book;
    QLReaderMenuVC *m_menu = nullptr;
    Label *m_sample = nullptr;
    QWidget *m_dimming = nullptr;
};

} // namespace ql
