#pragma once

#include "Reader/Menu/MenuPanel.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"

namespace ql {

class BookReaderSetting;
class Button;
class Label;
class PXLevelSlideView;
class QLReaderMenuCell;
class Switch;

/// Size, spacing, font and script. It changes no setting itself: it reports each choice, and shows
/// what is stored when it is reloaded.
class QLReaderSubMenuFontVC : public MenuPanel
{
public:
    explicit QLReaderSubMenuFontVC(QLReaderSubMenuFontVCDelegate &delegate);

    void reloadMenu() override;

private:
    struct MarginButtons
    {
        Button *smaller = nullptr;
        Button *bigger = nullptr;

        void enableFor(int level, int levelCount) const;
    };

    void addFontSizeRow();
    void addMarginRow();
    /// The change of a margin to a level.
    using MarginChange = ReaderFontChange (*)(int level);

    MarginButtons addMarginButtons(QHBoxLayout &row, const QString &caption, MarginChange change,
                                   int (*level)());
    void addFontFamilyRow();
    void addScriptRow();
    void handleFontSizeBtnAction(int step);
    void reloadFonts();

    QLReaderSubMenuFontVCDelegate &m_delegate;
    PXLevelSlideView *m_fontSizeLevelSlideView = nullptr;
    MarginButtons m_lineMargin;
    MarginButtons m_paragraphMargin;
    QHBoxLayout *m_fontList = nullptr;
    QList<QLReaderMenuCell *> m_fontCells;

    /// The overseas edition has these two in the menu's bar instead.
    Label *m_stTipLabel = nullptr;
    Switch *m_stSwitch = nullptr;
};

/// Takes a choice of the font menu's size, spacing or family into the settings, unsaved. False
/// when the setting is at that level already, or the choice is not one of those.
bool applyFontChoice(BookReaderSetting &setting, const ReaderFontChange &change);

} // namespace ql
