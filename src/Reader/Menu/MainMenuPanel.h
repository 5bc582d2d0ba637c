#pragma once

#include "Foundation/Books/Book.h"
#include "Reader/Menu/MenuPanel.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"

#include <functional>

namespace ql {

class Button;
class Slider;

/// The menu's first panel: the buttons for the kind of book and, for text, a slider through it.
class MainMenuPanel : public MenuPanel
{
public:
    using Handler = std::function<void(const MenuButtonCommand &)>;

    MainMenuPanel(BookPtr book, const QLReaderMenuVCDelegate &reader, Handler handler);

    void reloadMenu() override;

private:
    void addPercentRow();
    void addButtonRow();
    void reloadPercentRow();
    void handlePercentJumpBtnAction(int step);
    void handleDragInsideActionForSlider(int value) const;
    void handleValueChangedForSlider();

    BookPtr m_book;
    const QLReaderMenuVCDelegate &m_reader;
    Handler m_handler;
    QList<Button *> m_mainViewBtns;
    Button *m_previousChapterBtn = nullptr;
    Button *m_nextChapterBtn = nullptr;
    Slider *m_chapterSlideView = nullptr;
    int m_lastVaildValueOfChapterSlider = 0;
};

} // namespace ql
