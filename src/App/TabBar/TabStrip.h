#pragma once

#include "Shell/Navigation/RootTabBar.h"

#include <QWidget>

#include <functional>

namespace ql {

class TabButton;

/// The row of tab buttons, which follows the theme and the script.
class TabStrip : public QWidget
{
public:
    static constexpr int stripHeight = 49;

    /// A button reports as soon as it is pressed.
    TabStrip(QWidget *parent, const std::function<void(Tab)> &tabButtonPressed);

    void setSelectedTab(Tab tab);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TabButton *> m_buttons;
};

} // namespace ql
