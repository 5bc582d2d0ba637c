#pragma once

#include "Platform/Ui/Screen.h"

class QHBoxLayout;
class QVBoxLayout;

namespace ql {

/// How long a part of the menu takes to slide in or out.
constexpr int menuSlideMs(Animated animated)
{
    return animated == Animated::Yes ? 350 : 0;
}

/// A dark panel that slides up from the bottom of the reader. In a wide window its rows stay
/// together in the middle.
class MenuPanel : public Screen
{
public:
    /// Brings the controls up to date with the settings and the reader.
    virtual void reloadMenu() = 0;

    virtual int panelHeight() const { return m_rowsHeight; }

protected:
    static constexpr int rowHeight = 50;

    MenuPanel();

    /// Adds a row below the others, with a line between.
    QHBoxLayout *addRow(int height = rowHeight);

    void viewDidLayoutSubviews() override;

private:
    QWidget *m_rows;
    QVBoxLayout *m_column;
    int m_rowsHeight = 0;
};

} // namespace ql
