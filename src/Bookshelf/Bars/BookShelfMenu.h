#pragma once

#include "Platform/Ui/Animator.h"

#include <QWidget>
#include <functional>

namespace ql {

class Button;

/// What the shelf menu's entries ask for.
enum class ShelfMenuEntry {
    ManageBooks = 0,
    Downloads = 1,
    Style = 2,
    Feedback = 3,
    About = 4,
    /// A tap beside the panel.
    Outside = 5,
};

/// The menu that drops from the navigation bar's menu button over a dimmed shelf. Closed, it takes
/// no touch and lets every one through to the shelf. Open, it holds the focus, and Esc closes it as
/// a tap beside it does.
class BookShelfMenu : public QWidget
{
public:
    explicit BookShelfMenu(QWidget *parent);

    std::function<void(ShelfMenuEntry entry)> bookShelfMenu;

    void showBookShelfMenu();
    void hidenBookShelfMenu();
    void setMenuButtonEnable(bool enabled);
    void updateSTBookShelfMenu();
    bool isMenuOpen() const { return m_isMenuOpen; }
    Button *entry(ShelfMenuEntry entry) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPopup();
    void hidePopup();
    void placePanel(double progress);

    static constexpr int panelWidth = 136;
    static constexpr int entryHeight = 44;

    QWidget *m_menuView;
    QList<Button *> m_btns;
    Animator m_animator;
    double m_progress = 0;
    bool m_isMenuOpen = false;
};

} // namespace ql
