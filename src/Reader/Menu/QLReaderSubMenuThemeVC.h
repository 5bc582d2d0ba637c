#pragma once

#include "Reader/Menu/MenuPanel.h"
#include "Reader/Menu/QLReaderMenuVCDelegate.h"

namespace ql {

class Slider;

/// Brightness and, for a text book, the themes. It reports each choice and stores none.
class QLReaderSubMenuThemeVC : public MenuPanel
{
public:
    QLReaderSubMenuThemeVC(const Book &sourceBook, QLReaderSubMenuThemeVCDelegate &delegate);

    void reloadMenu() override;
    int panelHeight() const override;

protected:
    void viewDidLayoutSubviews() override;

private:
    void addBrightnessRow();
    void handleBrightnessAction(int step);
    int tilesPerRow() const;

    QLReaderSubMenuThemeVCDelegate &m_delegate;
    Slider *m_brightnessSlideView = nullptr;
    QList<QWidget *> m_tiles;
};

} // namespace ql
